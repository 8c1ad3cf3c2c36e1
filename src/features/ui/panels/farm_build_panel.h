#pragma once
// The build catalogue "Construir": buildings, shelters, decorations and landmarks to place, each card
// with its coin and material costs against what the player holds, a one-step purchase of the missing
// materials, and the tab "Meus objetos" with the objects on the island (to outline them on the map) and
// in the storage depot (to put one back).
//
// The dialog never places anything: it closes and emits `selected`, and the interaction controller
// starts the placement, where the cost is paid. Its one rule call is BuildSystem::buy_missing_materials.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/buildings/placeable_definition.h"
#include "features/ui/farm_modal.h"

class QBoxLayout;
class QGridLayout;
class QScrollArea;

namespace brotelia {

class ContentRegistry;
class FarmSession;
class ModelLibrary;
class PlaceableThumbnailCache;

class FarmBuildPanel : public FarmModal {
 public:
  static constexpr int BUILD_WIDTH = 1000;
  static constexpr int COLUMNS = 4;
  static constexpr int CARD_GAP = 10;
  static inline const QColor REASON_COLOR{0xad, 0x30, 0x28};
  static constexpr std::array<const char*, 5> CATEGORIES = {"production", "animal", "decoration", "landmark",
                                                            "owned"};
  static constexpr std::array<const char*, 5> TITLES = {"Produção", "Animais", "Decoração", "Marcos",
                                                        "Meus objetos"};
  static constexpr const char* EMPTY_TEXT = "Nenhum objeto nesta categoria.";
  // "Falta 1 tijolo" / "Faltam 3 tábuas": the material still missing, by its display name.
  static QString missing_material_text(const ContentRegistry& registry, const std::string& item_id,
                                       std::int64_t missing);

  FarmBuildPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmBuildPanel() override;

  // The dialog has closed so that the player places a new object of the definition (storage id
  // empty) or puts back the stored object of that id.
  Signal<const Ref<PlaceableDefinition>&, const std::string&> selected;
  // The dialog has closed so that every placed object of the definition is shown on the map.
  Signal<const Ref<PlaceableDefinition>&> highlight_requested;

  void configure(FarmSession& session);
  // Card pictures drawn from the models (none: cards show no picture).
  void set_models(ModelLibrary* models) { _models = models; }

  void open_shop() override;
  void close_shop() override;
  // Ignored for an unknown category.
  void select_category(const std::string& category);
  // The owned tab, on the island (false) or the depot (true).
  void select_owned(bool storage);
  // Opens on the definition's tab and outlines its card; only for the catalogue's own records.
  void open_definition(const Ref<PlaceableDefinition>& definition);
  // The full rebuild of tabs and cards (only while configured and visible).
  void refresh();
  void adapt_layout(double width, bool compact) override;

  // The texts the cards show, for a definition, as the player reads them (translated and filled in).
  QString build_reason(const Ref<PlaceableDefinition>& definition) const;
  QString missing_reason(const Ref<PlaceableDefinition>& definition) const;
  // The shop price of what is missing, and whether anything is.
  std::int64_t missing_cost(const Ref<PlaceableDefinition>& definition,
                            bool* something_missing = nullptr) const;
  // A press or touch on the buy-missing button: the reason when refused, else the purchase.
  void press_buy_missing(const std::string& id);

  const std::string& current_category() const;
  int current_index() const { return _category; }
  bool storage_view() const { return _storage; }
  int columns() const { return _columns; }
  QLabel* status_line() const { return _status; }
  QLabel* balance_label() const { return _balance; }
  QScrollArea* scroll() const { return _scroll; }
  const std::string& outlined_definition() const { return _outlined; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Card {
    Ref<PlaceableDefinition> definition;
    QWidget* frame = nullptr;
    std::vector<QWidget*> chips;
    QLabel* reason = nullptr;
    QPushButton* buy_missing = nullptr;
    QPushButton* place = nullptr;
    QPushButton* restore = nullptr;
  };
  void rebuild_tabs();
  void build_sale_card(const Ref<PlaceableDefinition>& definition);
  void build_owned_card(const Ref<PlaceableDefinition>& definition, const std::vector<std::string>& group);
  QWidget* card_frame(const Ref<PlaceableDefinition>& definition, const QString& title, int level, bool sale,
                      QBoxLayout** box);
  void refresh_availability();
  void place_cards();
  void queue_refresh(bool full);
  void run_queued();
  void reveal(const std::string& id);
  void restore_focus(const QString& name);
  void show_missing(const std::string& id);
  QPixmap thumbnail(const PlaceableDefinition& definition, int level);
  QPixmap material_picture(const std::string& item_id);
  bool is_locked(const PlaceableDefinition& definition) const;

  FarmSession* _session = nullptr;
  ModelLibrary* _models = nullptr;
  std::unique_ptr<ModelLibrary> _own_models;  // when none was handed in
  ModelLibrary& models();
  PlaceableThumbnailCache* _thumbnails = nullptr;
  int _category = 0;
  bool _storage = false;
  int _columns = COLUMNS;
  bool _full_queued = false;
  bool _availability_queued = false;
  std::string _outlined;
  QWidget* _tab_row = nullptr;
  QWidget* _owned_row = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _grid_host = nullptr;
  QGridLayout* _grid = nullptr;
  QLabel* _status = nullptr;
  QLabel* _balance = nullptr;
  std::vector<QWidget*> _cards;  // in grid order, the empty caption included
  std::vector<Card> _card_data;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
