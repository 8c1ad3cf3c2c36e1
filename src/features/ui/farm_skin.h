#pragma once
// The shared look of every interface root: three text colours, three packaged textures, two box-style
// makers (a nine-patch frame and a flat "enamel" box) as style-sheet fragments, the theme of a root,
// the primary-button and title-sign styles and the pointing-hand cursor on every button. Styles never
// set a font size: the UI scale owns fonts, through each root's font.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace brotelia {

class FarmSkin {
 public:
  FarmSkin() = delete;

  static inline const QColor INK{0x59, 0x33, 0x19};
  static inline const QColor MUTED{0x78, 0x52, 0x33};
  static inline const QColor IVORY{0xff, 0xf7, 0xdb};
  static constexpr const char* GREEN = "ui/green_button.svg";
  static constexpr const char* PAPER = "ui/parchment.svg";
  static constexpr const char* TIMBER = "ui/timber.svg";
  static constexpr const char* COIN = "ui/coin.png";
  static constexpr int DEFAULT_FONT_SIZE = 15;

  // The packaged file of a path under assets/ ("ui/parchment.svg").
  static QString asset(const QString& relative);
  // A nine-patch box of the texture: margins `side` left and right, `top` top and bottom, content
  // padding `padding` on every side. A declaration block for a style sheet.
  static QString frame(const char* texture, int side, int top, int padding);
  // A flat box: fill, border 1 wide on the left, top and right and 3 at the bottom, rounded corners,
  // content margins 10 left and right, 4 top, 6 bottom.
  static QString enamel(const QColor& fill, const QColor& border, int radius = 10);
  // The style sheet of one interface root (panels, buttons in every state, the focus style is drawn by
  // FocusFrame) and its default font: the bundled font, emboldened, at `font_size` pixels.
  static QString theme_sheet();
  static QFont theme_font(int font_size = DEFAULT_FONT_SIZE);
  // Gives `root` its own theme: the style sheet and the default font.
  static void apply_theme(QWidget* root, int font_size = DEFAULT_FONT_SIZE);
  // Green primary button.
  static void primary(QWidget* button);
  // A wooden title sign appended to `parent`'s layout (when it has one).
  static QLabel* sign(QWidget* parent, const QString& title, int size = 22);
  // The pointing-hand cursor on every button under `node`, and on buttons added there later.
  static void clickable_tree(QWidget* node);
  // Registers the bundled fonts once; false when a font file is missing.
  static bool load_fonts();
  // The families the game's text uses, main font first, then the fallback for rare symbols.
  static QStringList font_families();
  static QString css(const QColor& color);
};

}  // namespace brotelia
