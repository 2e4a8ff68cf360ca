/*
 * Builds the About screen as a column of three centred labels (icon, version and maker) between
 * two stretches, then sets it up through InitScreen with a back bar. An OK or a cancel command, or
 * the window's own close routed through reject, ends it through CleanupScreen and done.
 */
#include "app/about_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/button_pictures.h"
#include "viewer/commands.h"

namespace {

constexpr int kIconPixels = 64;

#ifndef MIVO_VERSION
#error "the build gives MIVO_VERSION, the project's version"
#endif

}  // namespace

AboutScreen::AboutScreen(QWidget* titleHolder, QWidget* parent) : Screen(titleHolder, parent) {
  auto* icon = new QLabel(this);
  icon->setPixmap(ProgramIcon().pixmap(kIconPixels, kIconPixels));
  // The %1 in the version text is filled with MIVO_VERSION, which the build has to define or
  // compilation stops above.
  version_ = new QLabel(QString::fromUtf16(kAboutVersionText).arg(QStringLiteral(MIVO_VERSION)),
                        this);
  auto* maker = new QLabel(QString::fromUtf16(kAboutMakerText), this);
  contentLayout()->setSpacing(12);
  // Free space is split 1 to 2 by the stretches above and below the labels, so the group sits
  // above the middle.
  contentLayout()->addStretch(1);
  for (QLabel* label : {icon, version_, maker}) {
    // Centred whatever the screen's size.
    label->setAlignment(Qt::AlignHCenter);
    contentLayout()->addWidget(label);
  }
  contentLayout()->addStretch(2);
  InitScreen(QString::fromUtf16(kAboutTitle), BarKind::kBack, false);
  MakeBold(version_);
  MakeBold(maker);
}

void AboutScreen::Command(int command) {
  // Any other command is ignored, and the screen stays open.
  if (command != IDM_OK && command != IDM_CANCEL) return;
  CleanupScreen();
  done(command);
}

void AboutScreen::reject() { Command(IDM_OK); }
