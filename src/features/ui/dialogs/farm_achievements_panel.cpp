/*
 * Lists the achievements with their state and progress, and keeps that list in step with the
 * ledger and the language. Both kinds of change end in rebuild, which compares the rows with the
 * catalogue, calls build_rows only when they differ, and then lets update_row write the texts and
 * the replay button. Each step reports whether it changed something, so the dialog is laid out
 * again only when needed. _entries and _rows are filled together and share their indexes.
 */
#include "features/ui/dialogs/farm_achievements_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "engine/translation.h"
#include "features/platform/achievement_catalog.h"
#include "features/platform/achievements.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

// Joins the parent's layout if there is one, so the layout has to be set on the parent before its
// labels are made.
QLabel* ink_label(QWidget* parent, const QString& text, int font_size, bool wrap) {
  auto* label = new QLabel(text, parent);
  WidgetText::set_pixel_font(label, font_size);
  label->setWordWrap(wrap);
  if (parent->layout()) parent->layout()->addWidget(label);
  label->show();
  return label;
}

// Sets a text only when it differs: an unchanged label is not laid out again.
bool set_text(QLabel* label, const QString& text) {
  if (label->text() == text) return false;
  label->setText(text);
  return true;
}

}  // namespace

FarmAchievementsPanel::FarmAchievementsPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens) {
  build(WidgetText::from(brotelia::tr("Conquistas")), WIDTH, QStringLiteral("CloseAchievements"));
  _summary = ink_label(content, QString(), 17, true);
  _summary->setObjectName(QStringLiteral("AchievementSummary"));
  _list = new QWidget(content);
  _list->setObjectName(QStringLiteral("AchievementList"));
  auto* column = new QVBoxLayout(_list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  add_to_layout(content, _list);
  _locale = Translation::locale();
  // Listens from the start, though rebuild does nothing until configure has supplied a ledger.
  _preferences = FarmPreferences::events.changed.connect([this] { refresh_language(); });
}

void FarmAchievementsPanel::configure(Achievements& achievements) {
  _ledger = &achievements;
  _changed = achievements.changed.connect([this] { rebuild(); });
  rebuild();
}

// The value is capped at the target, so a finished achievement never reads past it. Seconds are
// cut to whole minutes: 125 of 300 gives "2 / 5 min".
QString FarmAchievementsPanel::progress_text(const AchievementDefinition& definition, std::int64_t value) {
  const std::int64_t target = definition.target;
  const std::int64_t reached = std::min(value, target);
  if (definition.statistic == "fast_seconds") {
    return WidgetText::from(trf("%d / %d min", reached / 60, target / 60));
  }
  return WidgetText::from(brotelia::fill("%d / %d", reached, target));
}

void FarmAchievementsPanel::refresh_language() {
  const QString locale = Translation::locale();
  // The signal also comes for other preferences, so only a different locale leads to a rebuild.
  if (locale == _locale) return;
  _locale = locale;
  rebuild();
}

void FarmAchievementsPanel::rebuild() {
  if (!_ledger || !_list) return;
  const std::vector<Ref<AchievementDefinition>>& definitions = _ledger->catalog->definitions;
  bool same = _rows.size() == definitions.size();
  // The size test comes first, so the index stays within _rows; the loop then stops at the first
  // differing definition.
  for (std::size_t i = 0; same && i < definitions.size(); ++i) same = _rows[i].definition == definitions[i];
  bool changed = false;
  if (!same) {
    build_rows();
    changed = true;
  }

  std::int64_t unlocked = 0;
  for (const Ref<AchievementDefinition>& definition : definitions) {
    if (_ledger->is_unlocked(definition->id)) ++unlocked;
  }
  changed |= set_text(_summary, WidgetText::from(trf("%d de %d conquistas", unlocked,
                                                     static_cast<std::int64_t>(definitions.size()))));
  // The |= still calls update_row when changed is already true; a short-circuiting || would leave
  // later rows stale.
  for (std::size_t i = 0; i < _rows.size(); ++i) changed |= update_row(_entries[i], _rows[i]);
  if (changed) queue_layout();
}

void FarmAchievementsPanel::build_rows() {
  // Freed later: a "Rever conquista" press may be what led here.
  for (QWidget* entry : _entries) {
    // deleteLater waits for the event loop, so the old entry is hidden and detached now to keep it
    // from showing beside the new ones.
    entry->hide();
    _list->layout()->removeWidget(entry);
    entry->setParent(nullptr);
    entry->deleteLater();
  }
  _entries.clear();
  _rows.clear();
  for (const Ref<AchievementDefinition>& definition : _ledger->catalog->definitions) {
    auto* entry = new QWidget(_list);
    entry->setObjectName(QStringLiteral("Achievement_") + WidgetText::from(definition->id));
    auto* box = new QVBoxLayout(entry);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    Row row;
    row.definition = definition;
    row.heading = ink_label(entry, QString(), 18, true);
    row.description = ink_label(entry, QString(), 15, true);
    row.progress = ink_label(entry, QString(), 14, false);
    _list->layout()->addWidget(entry);
    entry->show();  // a child added to a shown list stays hidden until told
    _entries.push_back(entry);
    _rows.push_back(row);
  }
}

// Handles three cases: newly unlocked adds the button, locked again removes it, and an unchanged
// state leaves it alone. row.replay being null is what marks a row without a button.
bool FarmAchievementsPanel::update_row(QWidget* entry, Row& row) {
  const AchievementDefinition& definition = *row.definition;
  const bool open = _ledger->is_unlocked(definition.id);
  const std::string state = open ? brotelia::tr("Desbloqueada") : brotelia::tr("Bloqueada");
  bool changed =
      set_text(row.heading, WidgetText::from(brotelia::fill(brotelia::tr("%s · %s"),
                                                            brotelia::tr(definition.display_name), state)));
  changed |= set_text(row.description, WidgetText::from(brotelia::tr(definition.description)));
  changed |= set_text(row.progress, progress_text(definition, _ledger->value(definition.statistic)));
  if (open && !row.replay) {
    auto* replay = new QPushButton(entry);
    replay->setObjectName(QStringLiteral("Replay_") + WidgetText::from(definition.id));
    replay->setMinimumHeight(48);
    replay->setCursor(Qt::PointingHandCursor);
    replay->setFocusPolicy(Qt::StrongFocus);
    replay->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    static_cast<QVBoxLayout*>(entry->layout())->addWidget(replay, 0, Qt::AlignLeft);
    // The handler keeps its own reference, because build_rows may clear the row while the button
    // still exists.
    const Ref<AchievementDefinition> kept = row.definition;
    connect(replay, &QPushButton::clicked, this, [this, kept] {
      close_shop();
      replay_requested.emit(kept);
    });
    replay->show();
    row.replay = replay;
    changed = true;
  } else if (!open && row.replay) {
    // Locked again (another farm was loaded); freed later, as it may be what is being pressed.
    row.replay->hide();
    entry->layout()->removeWidget(row.replay);
    row.replay->deleteLater();
    // Reset so that a later unlock makes a new button instead of using the one about to be
    // deleted.
    row.replay = nullptr;
    changed = true;
  }
  // A new button has no text yet and gets it here; an existing one is rewritten only after a
  // change of language.
  if (row.replay) {
    const QString text = WidgetText::from(brotelia::tr("Rever conquista"));
    if (row.replay->text() != text) {
      row.replay->setText(text);
      changed = true;
    }
  }
  return changed;
}

}  // namespace brotelia
