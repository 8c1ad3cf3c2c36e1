#pragma once
// "Bem-vindo de volta": what happened on the farm while the game was closed or in the background, from
// the offline catch-up's report. How long the player was away, then up to five rows (the stall's sales,
// the plants ready to harvest, each building's products, the new orders), the rest folded into one
// "E mais" line, and a note when the catch-up hit its four-hour limit. A tap anywhere on a phone closes it.
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/ui/farm_modal.h"

class QPushButton;

namespace brotelia {

class ContentRegistry;
class ModelLibrary;
class PlaceableThumbnailCache;

class FarmWelcomePanel : public FarmModal {
 public:
  static constexpr int WIDTH = 580;
  static constexpr int ICON_SIZE = 32;
  static constexpr int MAX_ROWS = 5;

  FarmWelcomePanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmWelcomePanel() override;

  // Keeps the report ({"away_seconds", "capped", "entries"}) and the catalogue, builds the lines and
  // opens the dialog. The registry must outlive the panel or the next `present`.
  void present(const Json& report, const ContentRegistry& registry);

  // One row as built: its icons, its text and the name it takes in the "E mais" line.
  struct Row {
    std::vector<QPixmap> icons;
    QString text;
    QString source;
  };
  // The rows of a report in their order (all of them, before the five-row limit); names come from the
  // catalogue and every text is translated. Without a thumbnail maker the orders row has no icon.
  static std::vector<Row> rows_of(const Json& report, const ContentRegistry& registry,
                                  PlaceableThumbnailCache* thumbnails = nullptr,
                                  ModelLibrary* models = nullptr);
  // "Você ficou fora %s" filled with "%d h %d min" or "%d min".
  static QString away_text(double away_seconds);

  // The texts of the rows shown and of the "E mais" line, in order.
  const QStringList& lines() const { return _lines; }
  const Json& report() const { return _report; }
  QPushButton* continue_button() const { return _continue; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_lines();
  void refresh_language();

  Json _report;
  const ContentRegistry* _registry = nullptr;
  QStringList _lines;
  QWidget* _column = nullptr;
  QPushButton* _continue = nullptr;
  std::unique_ptr<ModelLibrary> _models;
  PlaceableThumbnailCache* _thumbnails = nullptr;
  QString _locale;
  ScopedConnection _preferences;
  ScopedConnection _opened;
};

}  // namespace brotelia
