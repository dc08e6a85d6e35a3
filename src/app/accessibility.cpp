// SPDX-License-Identifier: MIT
#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include "app/controls.h"
#include "app/main.h"
#include "app/result_image.h"

namespace tovek::app {
namespace {

QAccessibleInterface* RoleOf(const QString& /*class_name*/, QObject* object) {
  if (auto* form = dynamic_cast<TForm1*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  if (auto* strip = dynamic_cast<TImage*>(object)) {
    return new QAccessibleWidget(strip, QAccessible::StaticText);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(RoleOf); }

void NameAfterLabels(TEdit* edit, const TLabel* label, const TLabel* unit) {
  QString name = label->text();
  if (unit != nullptr) name += QLatin1Char(' ') + unit->text();
  edit->setAccessibleName(name);
}

void AnnounceSentence(TImage* strip, const QString& sentence) {
  strip->setAccessibleName(sentence);
}

}  // namespace tovek::app
