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

QLabel* ink_label(QWidget* parent, const QString& text, int font_size, bool wrap) {
  auto* label = new QLabel(text, parent);
  WidgetText::set_pixel_font(label, font_size);
  label->setWordWrap(wrap);
  if (parent->layout()) parent->layout()->addWidget(label);
  label->show();
  return label;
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
  _preferences = FarmPreferences::events.changed.connect([this] { refresh_language(); });
}

void FarmAchievementsPanel::configure(Achievements& achievements) {
  _ledger = &achievements;
  _changed = achievements.changed.connect([this] { rebuild(); });
  rebuild();
}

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
  if (locale == _locale) return;
  _locale = locale;
  rebuild();
}

void FarmAchievementsPanel::rebuild() {
  if (!_ledger || !_list) return;
  // Freed later: a "Rever conquista" press may be what led here.
  for (QWidget* entry : _entries) {
    entry->hide();
    _list->layout()->removeWidget(entry);
    entry->setParent(nullptr);
    entry->deleteLater();
  }
  _entries.clear();

  const std::vector<Ref<AchievementDefinition>>& definitions = _ledger->catalog->definitions;
  std::int64_t unlocked = 0;
  for (const Ref<AchievementDefinition>& definition : definitions) {
    if (_ledger->is_unlocked(definition->id)) ++unlocked;
  }
  _summary->setText(
      WidgetText::from(trf("%d de %d conquistas", unlocked, static_cast<std::int64_t>(definitions.size()))));

  for (const Ref<AchievementDefinition>& definition : definitions) {
    const bool open = _ledger->is_unlocked(definition->id);
    auto* entry = new QWidget(_list);
    entry->setObjectName(QStringLiteral("Achievement_") + WidgetText::from(definition->id));
    auto* box = new QVBoxLayout(entry);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    const std::string state = open ? brotelia::tr("Desbloqueada") : brotelia::tr("Bloqueada");
    ink_label(entry,
              WidgetText::from(
                  brotelia::fill(brotelia::tr("%s · %s"), brotelia::tr(definition->display_name), state)),
              18, true);
    ink_label(entry, WidgetText::from(brotelia::tr(definition->description)), 15, true);
    ink_label(entry, progress_text(*definition, _ledger->value(definition->statistic)), 14, false);
    if (open) {
      auto* replay = new QPushButton(WidgetText::from(brotelia::tr("Rever conquista")), entry);
      replay->setObjectName(QStringLiteral("Replay_") + WidgetText::from(definition->id));
      replay->setMinimumHeight(48);
      replay->setCursor(Qt::PointingHandCursor);
      replay->setFocusPolicy(Qt::StrongFocus);
      replay->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
      box->addWidget(replay, 0, Qt::AlignLeft);
      const Ref<AchievementDefinition> kept = definition;
      connect(replay, &QPushButton::clicked, this, [this, kept] {
        close_shop();
        replay_requested.emit(kept);
      });
    }
    _list->layout()->addWidget(entry);
    entry->show();  // a child added to a shown list stays hidden until told
    _entries.push_back(entry);
  }
  queue_layout();
}

}  // namespace brotelia
