/*
 * Swaps control texts between a mouse-and-keyboard wording and a touch wording, both passed
 * through translation. A text is looked up by its desktop wording; bind first maps an already
 * displayed text back to that wording, then writes the result into the control and remembers it.
 * Changing the mode or the language runs refresh, which rewrites the remembered controls and
 * forgets those that are gone or were changed elsewhere. Controls reach their binder through
 * for_node, so a widget tree under one carrier shares a single mode.
 */
#include "features/ui/farm_input_hints.h"

#include <QVariant>
#include <QWidget>

#include "core/text.h"
#include "engine/translation.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {

namespace {

QString translated(const QString& source) {
  // An empty touch wording means "show nothing", so it stays empty and skips the translation
  // lookup.
  if (source.isEmpty()) return source;
  return QString::fromStdString(tr(source.toStdString()));
}

bool phone_build() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  return true;
#else
  return false;
#endif
}

}  // namespace

// clang-format off
const std::array<std::pair<const char*, const char*>, 44> FarmInputHints::VARIANTS = {{
    {"Clique para devolver 1. Mantenha pressionado para repetir. Shift + clique devolve a pilha.",
     "Toque para devolver 1. Segure para repetir."},
    {"Balcão livre. Clique num produto do celeiro para expor aqui.",
     "Balcão livre. Toque num produto do celeiro para expor aqui."},
    {"Clique num produto para expor", "Toque num produto para expor"},
    {"Fechar · Esc", "Fechar"},
    {"Loja · L", "Loja"},
    {"Construir · C", "Construir"},
    {"Menu da fazenda · Esc", "Menu da fazenda"},
    {"Pausar / continuar · Espaço", "Pausar / continuar"},
    {"Pedidos · O", "Pedidos"},
    {"Modo foto · P", "Modo foto"},
    {"Voltar à fazenda · Esc", "Voltar à fazenda"},
    {"Sair · Esc", "Sair"},
    {"Centralizar · R", "Centralizar"},
    {"Girar · R", "Girar"},
    {"Cancelar ferramenta · Esc", "Cancelar ferramenta"},
    {"Esc ou Cancelar sai", "Cancelar sai"},
    {"Clique para colocar outro · Esc ou Cancelar sai", "Toque para colocar outro · Cancelar sai"},
    {"Escolha um espaço de grama livre · Esc solta o objeto",
     "Escolha um espaço de grama livre · Cancelar solta o objeto"},
    {"Passe o mouse sobre um canteiro para ver o que fazer.", "Toque em um canteiro para inspecionar."},
    {"Clique em uma planta dentro da fazenda.", "Toque em uma planta dentro da fazenda."},
    {"Clique em um canteiro dentro da fazenda.", "Toque em um canteiro dentro da fazenda."},
    {"Semente plantada! Clique em outro canteiro.", "Semente plantada! Toque em outro canteiro."},
    {"Clique para abrir o celeiro.", "Toque para abrir o celeiro."},
    {"Clique para vender a colheita.", "Toque para vender a colheita."},
    {"Clique para ver os pedidos.", "Toque para ver os pedidos."},
    {"Clique: 1", "Toque: 1"},
    {"Clique: quantidade", "Toque: quantidade"},
    {"Mantenha pressionado: repete", "Segure: repete"},
    {"Shift+clique: máximo", ""},
    {"Shift+clique: pilha", ""},
    {"Jogo pausado. Clique em ▶ para colher.", "Jogo pausado. Toque em ▶ para colher."},
    {"Jogo pausado. Clique em ▶ para continuar.", "Jogo pausado. Toque em ▶ para continuar."},
    {"Jogo pausado. Clique em ▶ para plantar.", "Jogo pausado. Toque em ▶ para plantar."},
    {"Jogo pausado. Clique em ▶ para regar.", "Jogo pausado. Toque em ▶ para regar."},
    {"Jogo pausado. Clique em ▶ para arar.", "Jogo pausado. Toque em ▶ para arar."},
    {"Jogo pausado. Clique em ▶ para comprar.", "Jogo pausado. Toque em ▶ para comprar."},
    {"Use a enxada (1) para arar e plantar aqui.", "Use a enxada para arar e plantar aqui."},
    {"Use a cesta (3)", "Use a cesta"},
    {"Use o regador (2) para iniciar o crescimento.", "Use o regador para iniciar o crescimento."},
    {"Arraste sementes ou adubo para este espaço", "Escolha sementes ou adubo no celeiro para este espaço"},
    {"Arraste sementes ou adubo para os espaços 7–0 da barra.",
     "Toque em sementes ou adubo para escolher um espaço na barra."},
    {"Clique e arraste para cultivar.\nPasse o mouse para inspecionar.\nCeleiro: consultar estoque.\n"
     "Barraca: vender a colheita.",
     "Arraste para cultivar. Toque para inspecionar.\nSegure um objeto para abrir suas opções.\n"
     "Celeiro: consultar estoque. Barraca: vender."},
    {"WASD / meio: mover · Roda no campo: zoom\nQ / E: girar · 1–0: selecionar na barra\n"
     "Direito: opções · No vazio: cancelar ou girar",
     "Dois dedos: mover · Pinça: zoom · Torcer: girar\n↻: girar · ⌖: recentralizar · Setas: trocar semente\n"
     "Cancelar ferramenta: voltar a inspecionar"},
    {"Roda: zoom · botão direito: girar · WASD: mover · Espaço: foto",
     "Dois dedos: mover · Pinça: zoom · Torcer: girar · Toque em Tirar foto"},
}};
// clang-format on

FarmInputHints::FarmInputHints(QObject* parent) : QObject(parent), _touch(phone_build()) {
  // The preferences event is shared by the whole program; keeping the connection in a member ties
  // it to this binder's lifetime.
  _language = FarmPreferences::events.changed.connect([this] { refresh(); });
}

FarmInputHints& FarmInputHints::for_node(QObject* node) {
  // The search starts at the node itself, so the nearest carrier wins over one further up.
  for (QObject* at = node; at; at = at->parent()) {
    QVariant value = at->property(PROPERTY);
    if (auto* hints = dynamic_cast<FarmInputHints*>(value.value<QObject*>())) return *hints;
  }
  auto* own = new FarmInputHints(node);
  // Storing the binder as a property lets later calls for this node or its descendants find the
  // same one. The node is also its parent and frees it.
  if (node) node->setProperty(PROPERTY, QVariant::fromValue<QObject*>(own));
  return *own;
}

// Returns null for a text outside the table, but a pointer to an empty string for a text that
// touch mode drops, such as "Shift+clique: pilha". Callers must test the pointer, not the string.
// The table is built on the first call and never changes, so the pointers stay valid.
const QString* FarmInputHints::touch_wording(const QString& source) {
  static const std::map<QString, QString> table = [] {
    std::map<QString, QString> map;
    for (const auto& [desktop, touch] : VARIANTS)
      map.emplace(QString::fromUtf8(desktop), QString::fromUtf8(touch));
    return map;
  }();
  auto it = table.find(source);
  return it == table.end() ? nullptr : &it->second;
}

QString FarmInputHints::text(const QString& source) const {
  if (_touch) {
    if (const QString* touch = touch_wording(source)) return translated(*touch);
  }
  return translated(source);
}

void FarmInputHints::set_touch(bool value) {
  if (value == _touch) return;
  // The mode must change before refresh, because each binding reads it again through text().
  _touch = value;
  refresh();
  changed.emit();
}

void FarmInputHints::rebuild_aliases() {
  _aliases.clear();
  for (const auto& [desktop, touch] : VARIANTS) {
    QString source = QString::fromUtf8(desktop);
    QString touch_text = QString::fromUtf8(touch);
    // A control may already show the touch wording or a translation. "Loja", for example, leads
    // back to "Loja · L", from which either mode can be produced. Empty wordings are skipped, as
    // they could not name a single source.
    for (const QString& alias : {touch_text, translated(source), translated(touch_text)}) {
      if (!alias.isEmpty()) _aliases.emplace(alias, source);  // the first entry keeps an alias
    }
  }
  // The translated aliases hold for one locale only; bind compares this value and rebuilds the map
  // when it differs.
  _alias_locale = Translation::locale();
  _aliases_built = true;
}

void FarmInputHints::bind(QObject* control, const char* property, const QString& source_text,
                          bool hide_empty) {
  if (!control) return;
  QString source = source_text;
  // Only a text that is not itself a desktop wording goes through the aliases, so an exact table
  // entry is never remapped.
  if (!source.isEmpty() && !touch_wording(source)) {
    if (!_aliases_built || _alias_locale != Translation::locale()) rebuild_aliases();
    auto it = _aliases.find(source);
    if (it != _aliases.end()) source = it->second;
  }
  for (Binding& binding : _bindings) {
    // Each control and property pair has one binding. Binding it again replaces the source in
    // place, so two entries never compete for the same text; the entry stays even when the new
    // source is outside the table.
    if (binding.control == control && binding.property == property) {
      binding.source = source;
      binding.hide_empty = hide_empty;
      apply(binding);
      return;
    }
  }
  // A text with no touch wording is translated once and not remembered, so a later language change
  // does not reach it from here.
  if (!touch_wording(source)) {
    control->setProperty(property, translated(source));
    return;
  }
  _bindings.push_back(Binding{control, QByteArray(property), source, QString(), hide_empty});
  apply(_bindings.back());
}

void FarmInputHints::apply(Binding& binding) {
  // The written text is remembered so that refresh can tell whether other code has replaced it
  // since.
  binding.applied = text(binding.source);
  binding.control->setProperty(binding.property.constData(), binding.applied);
  if (binding.hide_empty) {
    // Only widgets can be hidden. The same call shows the control again once its wording is no
    // longer empty.
    if (auto* widget = qobject_cast<QWidget*>(binding.control.data()))
      widget->setVisible(!binding.applied.isEmpty());
  }
}

void FarmInputHints::refresh() {
  // Walking from the end keeps the remaining indexes valid when an entry is erased.
  for (std::size_t i = _bindings.size(); i-- > 0;) {
    Binding& binding = _bindings[i];
    if (!binding.control ||
        binding.control->property(binding.property.constData()).toString() != binding.applied) {
      _bindings.erase(_bindings.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    apply(binding);
  }
}

}  // namespace brotelia
