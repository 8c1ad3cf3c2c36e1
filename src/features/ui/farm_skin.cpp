/*
 * Produces the interface's look as Qt style sheet text and attaches it to widgets. frame and
 * enamel return bare declarations, which theme_sheet, primary and sign wrap in selectors.
 * apply_theme gives a root widget the sheet, the font and a focus frame; primary and sign then set
 * a sheet on a single widget, which wins over the root's. clickable_tree works separately from the
 * sheets, through an event filter that follows widgets as they are added.
 */
#include "features/ui/farm_skin.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QChildEvent>
#include <QDir>
#include <QFontDatabase>
#include <QPointer>

#include "features/ui/focus_frame.h"
#include "features/ui/outline_label.h"

namespace brotelia {

namespace {

// Gives buttons added later the pointing hand too; one per tree root, freed with it.
class ClickableWatcher : public QObject {
 public:
  using QObject::QObject;
  // Only observes: the base class returns false, so each event still reaches its widget.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
      auto* child = static_cast<QChildEvent*>(event)->child();
      if (auto* widget = qobject_cast<QWidget*>(child)) mark(widget);
    }
    return QObject::eventFilter(watched, event);
  }
  void mark(QWidget* node) {
    // A child is announced while still being built, so its kind is checked again once polished.
    if (qobject_cast<QAbstractButton*>(node)) node->setCursor(Qt::PointingHandCursor);
    // The cursor is set above this test so that a widget announced a second time, now fully built,
    // still gets its hand. The flag sits on the widget itself, so a subtree already hooked by
    // another watcher is not walked again.
    if (node->property("ui_clickable_hooked").toBool()) return;
    node->setProperty("ui_clickable_hooked", true);
    node->installEventFilter(this);
    for (QWidget* child : node->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) mark(child);
  }
};

}  // namespace

QString FarmSkin::asset(const QString& relative) {
  return QDir(QString::fromUtf8(BROTELIA_ASSETS_DIR)).filePath(relative);
}

// The #rrggbb form drops alpha, so a translucent colour comes out opaque.
QString FarmSkin::css(const QColor& color) {
  return color.name(QColor::HexRgb);
}

// The same numbers serve as image slices and border widths, so the texture's rims are drawn at
// their cut size. `side` precedes `top` in the parameters, but the sheet wants top first: side 34
// and top 12 become "12 34 12 34".
QString FarmSkin::frame(const char* texture, int side, int top, int padding) {
  QString path = asset(QString::fromUtf8(texture));
  return QStringLiteral(
             "border-image: url(%1) %2 %3 %2 %3 stretch stretch; border-width: %2px %3px %2px %3px; "
             "padding: %4px;")
      .arg(path)
      .arg(top)
      .arg(side)
      .arg(padding);
}

// The bottom border is 3px against 1px elsewhere, which gives the button a raised lower edge.
QString FarmSkin::enamel(const QColor& fill, const QColor& border, int radius) {
  return QStringLiteral(
             "background-color: %1; border-style: solid; border-color: %2; border-width: 1px 1px 3px 1px; "
             "border-radius: %3px; padding: 4px 10px 6px 10px;")
      .arg(css(fill), css(border))
      .arg(radius);
}

// Rule order matters: where several states match with equal weight, the later rule wins. A checked
// button under the pointer therefore keeps the selected look, and a disabled one looks disabled
// even when checked.
QString FarmSkin::theme_sheet() {
  QColor edge(0xce, 0x93, 0x58);
  // The appended border-width overrides the one inside enamel because it comes later in the same
  // rule; each side grows by 2px, from 1 to 3 and at the bottom from 3 to 5.
  QString selected =
      enamel(QColor(0xc9, 0xde, 0x7b), INK, 10) + QStringLiteral(" border-width: 3px 3px 5px 3px;");
  return QStringLiteral("QLabel { color: %1; background: transparent; }\n").arg(css(INK)) +
         QStringLiteral("QFrame[skin_panel=\"true\"] { %1 }\n").arg(frame(PAPER, 18, 18, 14)) +
         QStringLiteral("QPushButton, QToolButton { %1 color: %2; }\n")
             .arg(enamel(QColor(0xff, 0xdf, 0xaa), edge), css(INK)) +
         QStringLiteral("QPushButton:hover, QToolButton:hover { %1 }\n")
             .arg(enamel(QColor(0xff, 0xf0, 0xc5), edge)) +
         QStringLiteral(
             "QPushButton:pressed, QPushButton:checked, QToolButton:pressed, QToolButton:checked { %1 }\n")
             .arg(selected) +
         QStringLiteral("QPushButton:disabled, QToolButton:disabled { %1 color: #806c56; }\n")
             .arg(enamel(QColor(0xdf, 0xcf, 0xb1), edge)) +
         QStringLiteral("QPushButton:focus, QToolButton:focus { outline: none; }\n") +
         QStringLiteral(
             "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }\n"
             "QScrollBar:vertical { background: transparent; width: 10px; margin: 0px; }\n"
             "QScrollBar::handle:vertical { background: #ce9358; border-radius: 5px; min-height: 24px; }\n"
             "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }\n"
             "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }\n");
}

// Runs once per process and keeps its result, so a failed load is not retried. The first call must
// come after the QGuiApplication exists, as the font database depends on it.
bool FarmSkin::load_fonts() {
  static const bool loaded = [] {
    bool ok = true;
    for (const char* file : {"fonts/DejaVuSans-Bold.ttf", "fonts/FreeSerif.ttf"}) {
      // The load stands left of `&& ok`, so the second font is still registered when the first one
      // fails.
      ok = QFontDatabase::addApplicationFont(asset(QString::fromUtf8(file))) >= 0 && ok;
    }
    return ok;
  }();
  return loaded;
}

QStringList FarmSkin::font_families() {
  return {QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSerif")};
}

// Fonts are registered before their families are named. FreeSerif comes second, to supply
// characters DejaVu Sans lacks.
QFont FarmSkin::theme_font(int font_size) {
  load_fonts();
  QFont font;
  font.setFamilies(font_families());
  font.setBold(true);
  // Qt rejects a pixel size of zero or less, so the smallest result is 1.
  font.setPixelSize(std::max(1, font_size));
  return font;
}

// Can be repeated, for instance with a new font size: sheet and font are replaced, while an
// existing FocusFrame among the direct children ends the call early so that no second one is
// added.
void FarmSkin::apply_theme(QWidget* root, int font_size) {
  if (!root) return;
  root->setStyleSheet(theme_sheet());
  root->setFont(theme_font(font_size));
  root->setProperty("ui_theme", true);
  for (QObject* child : root->children()) {
    if (dynamic_cast<FocusFrame*>(child)) return;
  }
  new FocusFrame(root);
}

// Replaces any sheet the button already had. The border-width and padding written after frame()
// override its own, so the rims take 6 + 8 = 14px of height instead of 12 + 12 = 24.
void FarmSkin::primary(QWidget* button) {
  if (!button) return;
  // The green texture's rims are cut 12 high and 14 wide, but drawn thinner, near the enamel buttons'
  // own rims: drawn at full size they would leave a one-line button under 50 high no room for its
  // line, and a primary button would stand taller than the plain ones beside it.
  button->setStyleSheet(
      QStringLiteral("QPushButton, QToolButton { %1 border-width: %3; padding: 0px 6px; color: %2; }\n")
          .arg(frame(GREEN, 14, 12, 6), css(IVORY), QStringLiteral("6px 9px 8px 9px")) +
      QStringLiteral("QPushButton:hover, QToolButton:hover { %1 color: %2; }\n")
          .arg(enamel(QColor(0x65, 0x93, 0x31), QColor(0x41, 0x65, 0x20)), css(IVORY)) +
      QStringLiteral("QPushButton:pressed, QToolButton:pressed { %1 color: %2; }\n")
          .arg(enamel(QColor(0x48, 0x6d, 0x23), QColor(0x38, 0x55, 0x1d)), css(IVORY)) +
      // A button's own sheet outranks the root's, so the refused look is repeated
      // here: a disabled primary button must not look green and pressable.
      QStringLiteral(
          "QPushButton:disabled, QToolButton:disabled { border-image: none; %1 color: #806c56; }\n")
          .arg(enamel(QColor(0xdf, 0xcf, 0xb1), QColor(0xce, 0x93, 0x58))));
  button->setProperty("skin_primary", true);
}

// The label ignores the mouse, so clicks reach whatever lies beneath it. It joins the parent's
// layout only if one is already set; otherwise the caller must place it, and without a parent must
// also own it.
QLabel* FarmSkin::sign(QWidget* parent, const QString& title, int size) {
  auto* label = new OutlineLabel(title, parent);
  label->setObjectName(QStringLiteral("TitleSign"));
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setMinimumHeight(46);
  label->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(frame(TIMBER, 34, 12, 4)));
  QFont font = label->font();
  font.setPixelSize(size);
  label->setFont(font);
  label->setProperty("ui_font_override", size);
  label->set_colors(IVORY, QColor(0x6a, 0x39, 0x1f), 4);
  if (parent && parent->layout()) parent->layout()->addWidget(label);
  return label;
}

void FarmSkin::clickable_tree(QWidget* node) {
  if (!node) return;
  // An unset property yields a null pointer, which the cast passes on, so the first call creates
  // the watcher and later calls reuse it.
  auto* watcher = dynamic_cast<ClickableWatcher*>(node->property("ui_clickable_watcher").value<QObject*>());
  if (!watcher) {
    watcher = new ClickableWatcher(node);
    node->setProperty("ui_clickable_watcher", QVariant::fromValue<QObject*>(watcher));
  }
  // Clearing the root's flag makes mark look at its direct children again; those already hooked
  // only have their cursor refreshed. Installing the same filter twice does not make it run twice.
  node->setProperty("ui_clickable_hooked", false);
  watcher->mark(node);
}

}  // namespace brotelia
