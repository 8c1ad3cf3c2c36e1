/*
 * Fills a modal dialog with the game's name, the audio credits, a scrolling box of library notices
 * and a button back. The constructor builds it all once, top to bottom, into the content area of
 * the base dialog. focus_first later finds the back button by its object name, so the two places
 * must use the same name.
 */
#include "features/ui/menu/farm_credits_panel.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"

namespace brotelia {

// Holds accented UTF-8 text, so it is read with fromUtf8. The blank line inside separates the
// music from the sound effects within a single label.
const char* const FarmCreditsPanel::AUDIO =
    "Música: as três faixas (calmas, em escala pentatônica, com piano elétrico sobre pads lentos) foram "
    "compostas e sintetizadas pela equipe da Brotelia, com acabamento no sox: filtros, um pouco de "
    "reverberação, nível e codificação Ogg Vorbis. Cada faixa termina onde começa, sem emenda audível.\n\n"
    "Efeitos sonoros: arar, plantar, regar, colher, comprar, recusar, expandir e o brilho da colheita "
    "madura também foram sintetizados pela equipe, a partir de ruído e notas dedilhadas. Todo o áudio é "
    "gerado pelas ferramentas do próprio jogo e distribuído com ele.";

const char* const FarmCreditsPanel::ENGINE_HEADING = "Feito com Qt 6, OpenGL e OpenAL Soft";

namespace {

// The notices of the libraries the program is built on. They are legal texts: shown as written, never
// translated.
const char* const LICENCES =
    "<p><b>Qt 6</b> — Copyright (C) The Qt Company Ltd. and other contributors. Used under the terms of "
    "the GNU Lesser General Public License version 3 (LGPL-3.0). You may obtain the source code of Qt "
    "and replace the Qt libraries used by this program.</p>"
    "<p><b>OpenAL Soft</b> — Copyright (C) its authors. GNU Lesser General Public License version 2 "
    "or later (LGPL-2.0-or-later).</p>"
    "<p><b>TinyGLTF</b> — Copyright (c) Syoyo Fujita, Aurélien Chatelain and other contributors. MIT "
    "License.</p>"
    "<p><b>JSON for Modern C++</b> — Copyright (c) Niels Lohmann. MIT License.</p>"
    "<p><b>xxHash</b> — Copyright (c) Yann Collet. BSD 2-Clause License.</p>"
    "<p><b>stb_vorbis</b> — Sean Barrett. Public domain (or MIT License).</p>"
    "<p><b>DejaVu fonts</b> — Copyright (c) Bitstream, Inc. and the DejaVu authors. Bitstream Vera "
    "Fonts License. <b>GNU FreeFont</b> — GNU General Public License version 3 with the font "
    "exception.</p>"
    "<p>THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING "
    "BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND "
    "NONINFRINGEMENT.</p>";

}  // namespace

// The dialog frame is built before the captions, which go into its content area.
FarmCreditsPanel::FarmCreditsPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens) {
  build(QStringLiteral("Créditos"), WIDTH, QStringLiteral("CloseCredits"));
  caption(content, QStringLiteral("Brotelia"), 28)->setAlignment(Qt::AlignHCenter);
  caption(content, QStringLiteral("Créditos de áudio"), 20);
  QLabel* audio = caption(content, QString::fromUtf8(AUDIO), 16);
  audio->setObjectName(QStringLiteral("AudioCredits"));
  caption(content, QString::fromUtf8(ENGINE_HEADING), 20);

  _licence = new QTextBrowser(content);
  _licence->setObjectName(QStringLiteral("EngineLicence"));
  _licence->setMinimumHeight(180);
  // Strong focus lets the box be reached by Tab or a click, so the long text can be scrolled from
  // the keyboard.
  _licence->setFocusPolicy(Qt::StrongFocus);
  // Together with the flags below this makes the notices plain reading matter: text can be
  // selected and copied, but no link is followed.
  _licence->setOpenLinks(false);
  _licence->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  _licence->setHtml(QString::fromUtf8(LICENCES));
  QFont licence_font = _licence->font();
  licence_font.setPixelSize(13);
  _licence->setFont(licence_font);
  add_to_layout(content, _licence);

  auto* back = new QPushButton(content);
  back->setObjectName(QStringLiteral("CloseCreditsButton"));
  back->setMinimumHeight(64);
  back->setFocusPolicy(Qt::StrongFocus);
  hints().bind(back, "text", QStringLiteral("Voltar ao menu"));
  // Leaves by the dialog's ordinary closing method, so this button needs no closing steps of its
  // own.
  connect(back, &QPushButton::clicked, this, [this] { close_shop(); });
  add_to_layout(content, back);
  // Comes last, when the buttons made above are already children of the panel.
  FarmSkin::clickable_tree(this);
}

// Does nothing while the dialog is hidden or another one lies on top, so focus is not pulled away
// from the dialog in use. The back button gets the focus rather than the licence box, so Space
// closes the credits straight away.
void FarmCreditsPanel::focus_first() {
  if (!isVisible() || FarmModal::top() != this) return;
  trap_focus();
  if (auto* back = findChild<QWidget*>(QStringLiteral("CloseCreditsButton")))
    back->setFocus(Qt::OtherFocusReason);
}

}  // namespace brotelia
