/*
 * Builds the settings page as one column of sliders, option lists and switches, and writes what
 * the player changes to FarmPreferences. refresh goes the other way, from the stored values to the
 * controls, with their signals blocked so that showing a value does not store it again. The
 * builders file controls by name in _sliders, _choices and _toggles, where refresh looks them up.
 * Source texts are kept too, so a change of language rewrites the controls in place. The
 * statistics report is exported or copied from here, with the outcome on the status line.
 */
#include "features/ui/dialogs/farm_settings_view.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/project_settings.h"
#include "engine/translation.h"
#include "features/platform/local_telemetry.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString translated(const QString& source) {
  return WidgetText::from(brotelia::tr(source.toStdString()));
}

const QColor TRACK{0xdf, 0xbc, 0x83};
const QColor FILLED{0x78, 0x9e, 0x3e};

// A toggle that carries its own text (left, wrapping when narrow), with a drawn switch at its right end.
class SwitchButton : public QPushButton {
 public:
  static constexpr int TRACK_WIDTH = 44;
  static constexpr int TRACK_HEIGHT = 24;
  static constexpr int TEXT_LEFT = 12;
  // Comes to 70. The track begins 58 from the right edge (44 plus the margin of 14 in paintEvent),
  // which leaves 12 between text and switch.
  static constexpr int TEXT_RIGHT = TRACK_WIDTH + 26;
  static constexpr int TEXT_VERTICAL = 10;

  explicit SwitchButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  bool hasHeightForWidth() const override { return true; }
  // Measures the wrapped text in the width left beside the switch. At width 282 the text gets 282
  // - 12 - 70 = 200; if it then needs a height of 40, the button asks for 60, or its minimum
  // height if that is larger. The 10000 only gives the text room to grow downwards.
  int heightForWidth(int width) const override {
    const QRect room(0, 0, std::max(1, width - TEXT_LEFT - TEXT_RIGHT), 10000);
    const int text =
        fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, text_shown()).height();
    return std::max(minimumHeight(), text + 2 * TEXT_VERTICAL);
  }
  QSize sizeHint() const override {
    const QSize base = QPushButton::sizeHint();
    return {base.width() + TRACK_WIDTH, std::max(base.height(), minimumHeight())};
  }
  // Leaves 60 for the text at the narrowest: 12 + 70 + 60 = 142.
  QSize minimumSizeHint() const override { return {TEXT_LEFT + TEXT_RIGHT + 60, minimumHeight()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();  // the face only; the text goes where the switch leaves room for it
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setPen(option.palette.color(QPalette::ButtonText));
    painter.setFont(font());
    const QRect text_room = rect().adjusted(TEXT_LEFT, 2, -TEXT_RIGHT, -4);
    painter.drawText(text_room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text_shown());

    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(width() - TRACK_WIDTH - 14, (height() - TRACK_HEIGHT) / 2.0 - 1, TRACK_WIDTH,
                       TRACK_HEIGHT);
    painter.setPen(QPen(FarmSkin::INK, 1.5));
    painter.setBrush(isChecked() ? FILLED : TRACK);
    painter.drawRoundedRect(track, TRACK_HEIGHT / 2.0, TRACK_HEIGHT / 2.0);
    // The knob is 18 across in a track of 24, so it keeps a margin of 3 above, below and at the
    // end where it rests.
    const double knob = TRACK_HEIGHT - 6;
    const double x = isChecked() ? track.right() - 3 - knob : track.left() + 3;
    painter.setBrush(FarmSkin::IVORY);
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
  }

 private:
  // A space stands in for an empty text, so there is still one line to measure.
  QString text_shown() const { return text().isEmpty() ? QStringLiteral(" ") : text(); }
};

QString slider_sheet() {
  // The four colours are put in by one arg call, in a single pass, so a percent sign inside an
  // inserted text is not taken for another placeholder.
  return QStringLiteral(
             "QSlider::groove:horizontal { background: %1; border-radius: 5px; margin: 4px 0; height: 12px; }"
             "QSlider::sub-page:horizontal { background: %2; border-radius: 5px; margin: 4px 0; }"
             "QSlider::add-page:horizontal { background: %1; border-radius: 5px; margin: 4px 0; }"
             "QSlider::handle:horizontal { background: %3; border: 2px solid %4; width: 14px; margin: -2px 0;"
             " border-radius: 7px; }")
      .arg(FarmSkin::css(TRACK), FarmSkin::css(FILLED), FarmSkin::css(FarmSkin::IVORY),
           FarmSkin::css(FarmSkin::INK));
}

// An option list with its own drawn arrow (the skin's style sheet leaves none). The wheel changes it
// only while it has focus: scrolling the view past a list must not change a setting.
class OptionList : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (!hasFocus()) {
      // An ignored wheel event goes on to the parent widget, which is how the surrounding view
      // gets to scroll.
      event->ignore();
      return;
    }
    QComboBox::wheelEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    // The normal drawing comes first, so the arrow lies on top of it.
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? FarmSkin::INK : FarmSkin::MUTED);
    // The triangle is 12 wide and 6 high. In a list 32 high its tip is at 19 and its base at 13,
    // centred on 16.
    const QPointF tip(width() - 16.0, height() / 2.0 + 3.0);
    const QPointF points[3] = {tip + QPointF(-6, -6), tip + QPointF(6, -6), tip};
    painter.drawPolygon(points, 3);
  }
};

// A volume slider that, like the lists, leaves the wheel to the scrolling view unless it has focus.
class VolumeSlider : public QSlider {
 public:
  using QSlider::QSlider;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (!hasFocus()) {
      event->ignore();
      return;
    }
    QSlider::wheelEvent(event);
  }
};

// The option lists in the enamel of the skin's cards, the drop-down in paper.
QString list_sheet() {
  // The arrow painted by OptionList spans from 22 to 10 before the right edge, so the padding of
  // 26 keeps the chosen text clear of it. Changing one means changing the other.
  return QStringLiteral(
             "QComboBox { %1 color: %2; padding-right: 26px; }"
             "QComboBox::drop-down { border: none; width: 24px; }"
             "QComboBox::down-arrow { image: none; width: 0; height: 0; }"
             "QComboBox QAbstractItemView { background: #fff7db; color: %2; selection-background-color: %3;"
             " selection-color: #fff7db; border: 1px solid #b98a52; }")
      .arg(FarmSkin::enamel(QColor(0xff, 0xf0, 0xcc), QColor(0xdc, 0xa7, 0x67), 8),
           FarmSkin::css(FarmSkin::INK), FarmSkin::css(FILLED));
}

}  // namespace

// The controls appear on the page in the order they are made here, since row and toggle append to
// the column; the layout must therefore exist before the first of them. The mobile form leaves out
// the focus list and the export button, hides the frame cap and adds two switches of its own.
FarmSettingsView::FarmSettingsView(FarmModal& dialog, QWidget* parent, bool mobile)
    : QWidget(parent), _dialog(dialog), _mobile(mobile) {
  setObjectName(QStringLiteral("Settings"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  // copy_report goes through this function instead of the clipboard itself, so it can be replaced.
  copy_text = [](const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
  };

  QLabel* sign = FarmSkin::sign(this, QString::fromUtf8(QT_TR_NOOP("Configurações")));
  word(sign, "text", QString::fromUtf8(QT_TR_NOOP("Configurações")));

  add_volume(FarmPreferences::MASTER, QString::fromUtf8(QT_TR_NOOP("Volume geral")));
  add_volume(FarmPreferences::MUSIC, QString::fromUtf8(QT_TR_NOOP("Música")));
  add_volume(FarmPreferences::EFFECTS, QString::fromUtf8(QT_TR_NOOP("Efeitos sonoros")));

  if (!_mobile) {
    QComboBox* focus =
        option_list(QStringLiteral("FocusBehavior"),
                    {QT_TR_NOOP("Continuar com som"), QT_TR_NOOP("Continuar sem som"), QT_TR_NOOP("Pausar")});
    row(QString::fromUtf8(QT_TR_NOOP("Quando a janela perde o foco")), focus, true);
    // activated comes only from a choice by the user, unlike currentIndexChanged, so filling the
    // list from code stores nothing.
    connect(focus, &QComboBox::activated, this, [](int index) {
      // The position in the list is the position in FOCUS_MODES, so the texts above must keep the
      // order of that table.
      const auto i = static_cast<std::size_t>(std::clamp(index, 0, 2));
      FarmPreferences::store(QStringLiteral("window"), QStringLiteral("focus_behavior"),
                             QString::fromUtf8(FarmPreferences::FOCUS_MODES[i]));
    });
  }

  QComboBox* language =
      option_list(QStringLiteral("Language"), {QT_TR_NOOP("Português (BR)"), QT_TR_NOOP("English")});
  row(QString::fromUtf8(QT_TR_NOOP("Idioma")), language);
  connect(language, &QComboBox::activated, this, [](int index) {
    const QString locale =
        index == 1 ? QLatin1String(Translation::ENGLISH) : QLatin1String(Translation::PORTUGUESE);
    FarmPreferences::store(QStringLiteral("display"), QStringLiteral("language"), locale);
    Translation::set_locale(locale);
    // The store announced the change before the new language was in place: announce it again, so every
    // screen that follows the preferences re-translates now.
    FarmPreferences::events.changed.emit();
  });

  // Positions match UI_SIZES. The percentages are not marked for translation but take the same
  // path as the marked texts.
  QComboBox* size = option_list(QStringLiteral("UiSize"), {QT_TR_NOOP("Automático"), "100%", "125%", "150%"});
  row(QString::fromUtf8(QT_TR_NOOP("Tamanho da interface")), size);
  connect(size, &QComboBox::activated, this, [](int index) {
    const auto i = static_cast<std::size_t>(std::clamp(index, 0, 3));
    FarmPreferences::store(QStringLiteral("display"), QStringLiteral("ui_size"),
                           QString::fromUtf8(FarmPreferences::UI_SIZES[i]));
  });

  QPushButton* fullscreen = toggle(QStringLiteral("Fullscreen"), QString::fromUtf8(QT_TR_NOOP("Tela cheia")));
  // On mobile the choice is only stored; elsewhere it is applied to the window first.
  connect(fullscreen, &QPushButton::toggled, this, [this](bool on) {
    if (!_mobile) FarmPreferences::apply_fullscreen(on);
    FarmPreferences::store(QStringLiteral("display"), QStringLiteral("fullscreen"), on);
  });
  // Describes a switch whose handler needs nothing but a section and a key. min_height is a lower
  // bound that toggle may raise.
  struct Plain {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    int min_height;
  };
  for (const Plain& p :
       {Plain{"ReducedProgressionMotion", QT_TR_NOOP("Reduzir movimento"), "display", "reduced_motion", 0},
        Plain{"ColorBlindColors", QT_TR_NOOP("Cores para daltonismo"), "display", "color_blind_colors", 0},
        Plain{"ShowObjectives", QT_TR_NOOP("Mostrar objetivos"), "display", "show_objectives", 56},
        Plain{"OfflineGrowth", QT_TR_NOOP("A fazenda continua com o jogo fechado"), "simulation",
              "offline_growth", 48}}) {
    QPushButton* button = toggle(QString::fromUtf8(p.name), QString::fromUtf8(p.text), p.min_height);
    // Made into strings here and captured by value, because the handler outlives the loop's table.
    const QString section = QString::fromUtf8(p.section);
    const QString key = QString::fromUtf8(p.key);
    connect(button, &QPushButton::toggled, this,
            [section, key](bool on) { FarmPreferences::store(section, key, on); });
  }

  // For these lists the first argument is both the key in the store and the end of the control's
  // name, as in "Graphics_shadows". The texts must follow the order of the values that
  // FarmPreferences::GRAPHICS holds for the key.
  add_graphics("shadows", QString::fromUtf8(QT_TR_NOOP("Sombras")),
               {QT_TR_NOOP("Alta"), QT_TR_NOOP("Média"), QT_TR_NOOP("Baixa")});
  add_graphics("msaa", QString::fromUtf8(QT_TR_NOOP("Antisserrilhamento (MSAA)")),
               {QT_TR_NOOP("Desligado"), "2×", "4×", "8×"});
  add_graphics("fps", QString::fromUtf8(QT_TR_NOOP("Limite de FPS")),
               {QT_TR_NOOP("Sem limite"), "30", "60", "120"});
  if (_mobile) {
    // The frame cap is a desktop setting: its list still follows the store, out of sight.
    _choices[QStringLiteral("Graphics_fps")].list->parentWidget()->hide();
    for (const Plain& p :
         {Plain{"Vibration", QT_TR_NOOP("Vibração"), "mobile", "vibration", 0},
          Plain{"BatterySaver", QT_TR_NOOP("Economia de bateria"), "mobile", "battery_saver", 0}}) {
      QPushButton* button = toggle(QString::fromUtf8(p.name), QString::fromUtf8(p.text));
      const QString section = QString::fromUtf8(p.section);
      const QString key = QString::fromUtf8(p.key);
      // Unlike the plain switches above, these two also emit graphics_changed, after the store so
      // that a listener reads the new value.
      connect(button, &QPushButton::toggled, this, [this, section, key](bool on) {
        FarmPreferences::store(section, key, on);
        graphics_changed.emit();
      });
    }
  }
  add_graphics("vsync", QString::fromUtf8(QT_TR_NOOP("Sincronização vertical")),
               {QT_TR_NOOP("Ligada"), QT_TR_NOOP("Desligada")});

  QPushButton* statistics =
      toggle(QStringLiteral("TelemetryToggle"),
             QString::fromUtf8(QT_TR_NOOP("Registrar estatísticas de jogo neste aparelho")));
  // With a telemetry object the choice goes through it, and switching off also clears its log.
  // Without one, "on" or "off" is written under the same section and key that refresh reads back.
  connect(statistics, &QPushButton::toggled, this, [this](bool on) {
    if (telemetry) {
      telemetry->set_choice(on);
      if (!on) telemetry->clear();
    } else {
      FarmPreferences::store(q(LocalTelemetry::SECTION), q(LocalTelemetry::KEY),
                             on ? QStringLiteral("on") : QStringLiteral("off"));
    }
    set_status({});
  });

  auto* actions = new QWidget(this);
  actions->setObjectName(QStringLiteral("TelemetryActions"));
  auto* actions_row = new QHBoxLayout(actions);
  actions_row->setContentsMargins(0, 0, 0, 0);
  actions_row->setSpacing(10);
  // Shares the look of the report buttons and returns the button, so each caller connects its own
  // action.
  auto action_button = [this, actions, actions_row](const char* name, const char* text) {
    auto* button = new QPushButton(actions);
    button->setObjectName(QString::fromUtf8(name));
    word(button, "text", QString::fromUtf8(text));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(_mobile ? 48 : 32);
    actions_row->addWidget(button);
    return button;
  };
  if (!_mobile) {
    connect(action_button("ExportTelemetry", QT_TR_NOOP("Exportar relatório")), &QPushButton::clicked, this,
            [this] { export_report(); });
  }
  connect(action_button("CopyTelemetry", QT_TR_NOOP("Copiar relatório")), &QPushButton::clicked, this,
          [this] { copy_report(); });
  // Takes up the spare width, so the buttons stay together at the left.
  actions_row->addStretch(1);
  column->addWidget(actions);

  _status = new QLabel(this);
  _status->setObjectName(QStringLiteral("TelemetryStatus"));
  WidgetText::set_pixel_font(_status, 13);
  _status->setWordWrap(true);
  column->addWidget(_status);

  auto* back = new QPushButton(this);
  back->setObjectName(QStringLiteral("BackToMenu"));
  word(back, "text", QString::fromUtf8(QT_TR_NOOP("Voltar ao menu")));
  back->setFocusPolicy(Qt::StrongFocus);
  back->setCursor(Qt::PointingHandCursor);
  back->setMinimumHeight(_mobile ? 48 : 32);
  column->addWidget(back);
  connect(back, &QPushButton::clicked, this, [this] { back_requested.emit(); });

  _version = new QLabel(this);
  _version->setObjectName(QStringLiteral("GameVersion"));
  WidgetText::set_pixel_font(_version, 13);
  _version->setAlignment(Qt::AlignCenter);
  column->addWidget(_version);

  // Remembered before the listener is connected, so on_language_change has a locale to compare
  // with.
  _locale = Translation::locale();
  _preferences = FarmPreferences::events.changed.connect([this] { on_language_change(); });
  // Among the rest this fills the version label, which has had no text so far. The page then stays
  // hidden until open.
  refresh_language();
  hide();
}

FarmSettingsView::~FarmSettingsView() = default;

// Sets the text through Qt's property system, so labels and buttons are handled alike, and records
// the source for refresh_language. The name must be a real property of the control: setProperty
// would quietly add an unknown one and nothing would show.
void FarmSettingsView::word(QObject* control, const char* property, const QString& source) {
  control->setProperty(property, translated(source));
  _worded.push_back(Worded{control, QByteArray(property), source});
}

// Puts a label and a control into one line widget. The control must already have its object name,
// since the line is named after it: "Language" gives "LanguageRow".
QWidget* FarmSettingsView::row(const QString& text, QWidget* control, bool label_above) {
  auto* line = new QWidget(this);
  line->setObjectName(control->objectName() + QStringLiteral("Row"));
  QBoxLayout* box = label_above ? static_cast<QBoxLayout*>(new QVBoxLayout(line))
                                : static_cast<QBoxLayout*>(new QHBoxLayout(line));
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(label_above ? 6 : 12);
  auto* label = new QLabel(line);
  WidgetText::set_pixel_font(label, 17);
  label->setWordWrap(true);
  label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  word(label, "text", text);
  box->addWidget(label, 1);
  // The line becomes the control's parent, so hiding parentWidget() hides the label too, as the
  // constructor does with the frame cap on mobile.
  control->setParent(line);
  box->addWidget(control, 0);
  layout()->addWidget(line);
  // Only rows that start side by side are kept for adapt_layout; one built with its label above
  // stays that way at every width.
  if (!label_above) _rows.push_back(box);
  return line;
}

// The list choices, the row labels and the switch texts are translation sources (marked where they are
// written, so the catalogue finds them); each is translated when shown and again on a change of language.
QComboBox* FarmSettingsView::option_list(const QString& name, const std::vector<const char*>& texts) {
  auto* list = new OptionList(this);
  list->setObjectName(name);
  for (const char* text : texts) list->addItem(translated(QString::fromUtf8(text)));
  list->setFocusPolicy(Qt::StrongFocus);
  list->setCursor(Qt::PointingHandCursor);
  list->setMinimumWidth(185);
  list->setMinimumHeight(_mobile ? 48 : 32);
  list->setStyleSheet(list_sheet());
  // Keeps the text pointers, not copies, so the texts must be string literals or live as long as
  // the view. The name must be unique, or the earlier list drops out of the map and is no longer
  // refreshed.
  _choices[name] = Choice{list, texts};
  return list;
}

QPushButton* FarmSettingsView::toggle(const QString& name, const QString& text, int min_height) {
  auto* button = new SwitchButton(this);
  button->setObjectName(name);
  word(button, "text", text);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setCursor(Qt::PointingHandCursor);
  // The larger bound wins: a request of 56 stays 56, while 0 becomes 40, or 48 on mobile.
  button->setMinimumHeight(std::max(min_height, _mobile ? 48 : 40));
  layout()->addWidget(button);
  _toggles[name] = button;
  return button;
}

// The bus name serves as the slider's object name, the key of both maps and the key in the "audio"
// section, so changing it would also lose track of the stored volume.
void FarmSettingsView::add_volume(const char* bus_name, const QString& text) {
  const QString bus = QString::fromUtf8(bus_name);
  auto* holder = new QWidget(this);
  auto* box = new QHBoxLayout(holder);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(8);
  auto* slider = new VolumeSlider(Qt::Horizontal, holder);
  slider->setObjectName(bus);
  slider->setRange(0, 100);
  slider->setSingleStep(1);
  slider->setPageStep(10);
  slider->setMinimumWidth(185);
  slider->setMinimumHeight(_mobile ? 48 : 28);
  slider->setFocusPolicy(Qt::StrongFocus);
  slider->setCursor(Qt::PointingHandCursor);
  slider->setStyleSheet(slider_sheet());
  box->addWidget(slider);
  auto* percent = new QLabel(holder);
  percent->setObjectName(bus + QStringLiteral("Percent"));
  percent->setMinimumWidth(52);
  percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  WidgetText::set_pixel_font(percent, 17);
  box->addWidget(percent);
  holder->setObjectName(bus + QStringLiteral("Volume"));
  // Comes after the holder is named, because row builds its own name from it.
  row(text, holder);
  _sliders[bus] = slider;
  _percents[bus] = percent;
  // Moves in whole percent while the store holds a fraction: 35 shows "35%" and is applied and
  // stored as 0.35. valueChanged also fires for changes made by code, so refresh has to block it.
  connect(slider, &QSlider::valueChanged, this, [bus, percent](int value) {
    percent->setText(WidgetText::from(brotelia::fill("%d%%", value)));
    FarmPreferences::apply_volume(bus, value / 100.0);
    FarmPreferences::store(QStringLiteral("audio"), bus, value / 100.0);
  });
}

void FarmSettingsView::add_graphics(const char* key_name, const QString& text,
                                    const std::vector<const char*>& texts) {
  const QString key = QString::fromUtf8(key_name);
  QComboBox* list = option_list(QStringLiteral("Graphics_") + key, texts);
  row(text, list);
  connect(list, &QComboBox::activated, this, [this, key](int index) {
    for (const FarmPreferences::GraphicsKey& g : FarmPreferences::GRAPHICS) {
      // Finds the table entry for this list and skips an index it has no value for, so nothing
      // outside the entry's values is read.
      if (key != QLatin1String(g.key) || index < 0 || index >= g.value_count) continue;
      FarmPreferences::store(QStringLiteral("graphics"), key, g.values[static_cast<std::size_t>(index)]);
      graphics_changed.emit();
    }
  });
}

void FarmSettingsView::adapt_layout(double width) {
  // Beside each other the label and its control need about this much; below it the label goes above.
  const bool narrow = width < NARROW_WIDTH;
  // Turns the existing rows instead of rebuilding them, so the controls keep their state. The
  // spacings are those row uses for its two arrangements.
  for (QBoxLayout* box : _rows) {
    box->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    box->setSpacing(narrow ? 6 : 12);
  }
}

// Safe to repeat, as it only reads the preferences and writes the controls. Names the current form
// does not have, such as the focus list on mobile, are passed over.
void FarmSettingsView::refresh() {
  for (const auto& [bus, slider] : _sliders) {
    // Rounds to the nearest percent: 0.29 * 100 comes out just below 29 in floating point, and a
    // plain cast would show 28.
    const int percent =
        static_cast<int>(std::lround(std::clamp(FarmPreferences::volume(bus), 0.0, 1.0) * 100.0));
    QSignalBlocker quiet(slider);
    slider->setValue(percent);
    // With the signals blocked the slider's handler does not run, so the percentage is written
    // here.
    _percents[bus]->setText(WidgetText::from(brotelia::fill("%d%%", percent)));
  }
  auto choose = [this](const QString& name, int index) {
    auto it = _choices.find(name);
    if (it == _choices.end()) return;
    QSignalBlocker quiet(it->second.list);
    it->second.list->setCurrentIndex(index);
  };
  // A stored text that is not in the table selects the first choice.
  auto index_of = [](const auto& values, const QString& value) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (value == QLatin1String(values[i])) return static_cast<int>(i);
    }
    return 0;
  };
  choose(QStringLiteral("FocusBehavior"),
         index_of(FarmPreferences::FOCUS_MODES, FarmPreferences::focus_behavior()));
  choose(QStringLiteral("Language"),
         FarmPreferences::language() == QLatin1String(Translation::ENGLISH) ? 1 : 0);
  choose(QStringLiteral("UiSize"), index_of(FarmPreferences::UI_SIZES, FarmPreferences::ui_size()));
  for (const FarmPreferences::GraphicsKey& g : FarmPreferences::GRAPHICS) {
    const int value = FarmPreferences::graphics_value(QString::fromUtf8(g.key));
    // Stays at the first choice when the stored value is not among those offered.
    int index = 0;
    for (int i = 0; i < g.value_count; ++i) {
      if (g.values[static_cast<std::size_t>(i)] == value) index = i;
    }
    choose(QStringLiteral("Graphics_") + QString::fromUtf8(g.key), index);
  }
  // Read from the same source the statistics switch writes to. Only the text "on" turns the switch
  // on, so a choice not yet made shows as off.
  std::string consent;
  if (telemetry) {
    consent = telemetry->choice();
  } else {
    consent = FarmPreferences::config()
                  .get_text(q(LocalTelemetry::SECTION), q(LocalTelemetry::KEY), {})
                  .toStdString();
  }
  const std::map<QString, bool> toggles = {
      {QStringLiteral("Fullscreen"), FarmPreferences::fullscreen()},
      {QStringLiteral("ReducedProgressionMotion"), FarmPreferences::reduced_motion()},
      {QStringLiteral("ColorBlindColors"), FarmPreferences::color_blind_colors()},
      {QStringLiteral("ShowObjectives"), FarmPreferences::show_objectives()},
      {QStringLiteral("OfflineGrowth"), FarmPreferences::offline_growth()},
      {QStringLiteral("Vibration"), FarmPreferences::vibration_enabled()},
      {QStringLiteral("BatterySaver"), FarmPreferences::battery_saver()},
      {QStringLiteral("TelemetryToggle"), consent == "on"},
  };
  for (const auto& [name, on] : toggles) {
    auto it = _toggles.find(name);
    if (it == _toggles.end()) continue;
    // Without this, setChecked could run the toggled handlers, which store the value and, for
    // statistics turned off, clear the log.
    QSignalBlocker quiet(it->second);
    it->second->setChecked(on);
  }
  // Drops the message of an earlier export or copy.
  set_status({});
}

void FarmSettingsView::open() {
  // Before show, so the page does not appear with outdated values.
  refresh();
  show();
}

// Picks the language list, which both the desktop and the mobile form have.
QWidget* FarmSettingsView::focus_target() const {
  auto it = _choices.find(QStringLiteral("Language"));
  return it == _choices.end() ? nullptr : it->second.list;
}

QString FarmSettingsView::version_text() {
  QString version = ProjectSettings::game_version().trimmed();
  // A version that is empty or only spaces is shown as "dev".
  if (version.isEmpty()) version = QStringLiteral("dev");
  return WidgetText::from(trf(VERSION, version.toStdString()));
}

void FarmSettingsView::on_language_change() {
  const QString locale = Translation::locale();
  // The signal comes for other preferences too. When the player picks a language, the store's own
  // signal arrives with the old locale and ends here; the second one, sent after set_locale, gets
  // through.
  if (locale == _locale) return;
  _locale = locale;
  refresh_language();
}

void FarmSettingsView::refresh_language() {
  for (Worded& w : _worded) {
    if (w.control) w.control->setProperty(w.property.constData(), translated(w.source));
  }
  for (auto& [name, choice] : _choices) {
    for (std::size_t i = 0; i < choice.texts.size(); ++i) {
      // Rewriting the text in place keeps the selected position; clearing and refilling the list
      // would lose it.
      choice.list->setItemText(static_cast<int>(i), translated(QString::fromUtf8(choice.texts[i])));
    }
  }
  // Not among the recorded texts, because the version number has to be filled in after
  // translation.
  if (_version) _version->setText(version_text());
}

void FarmSettingsView::set_status(const QString& text) {
  if (_status) _status->setText(text);
}

// A missing telemetry object counts as an empty log, so export_report and copy_report may use the
// pointer once this has returned false.
bool FarmSettingsView::log_empty() const {
  return !telemetry || telemetry->events().empty();
}

void FarmSettingsView::export_report() {
  if (log_empty()) {
    set_status(translated(QString::fromUtf8(NOTHING_RECORDED)));
    return;
  }
  const std::string written = telemetry->export_report();
  // An empty path is how a failed export is told.
  if (written.empty()) {
    set_status(translated(QString::fromUtf8(EXPORT_FAILED)));
    return;
  }
  // Shown as an absolute path, so the player can find the file whatever the working directory is.
  const QString absolute = QFileInfo(WidgetText::from(written)).absoluteFilePath();
  set_status(WidgetText::from(trf(EXPORTED, absolute.toStdString())));
}

void FarmSettingsView::copy_report() {
  if (log_empty()) {
    set_status(translated(QString::fromUtf8(NOTHING_RECORDED)));
    return;
  }
  // Skipped when no copy function is set.
  if (copy_text) copy_text(WidgetText::from(telemetry->report_text()));
  set_status(translated(QString::fromUtf8(COPIED)));
}

}  // namespace brotelia
