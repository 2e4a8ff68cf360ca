#include "app/options_screen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "liveinfo/live_info_request.h"
#include "viewer/commands.h"
#include "viewer/options.h"

namespace {

// One tick: its text, the option it shows, and whether a tick means the option is 0
// (the "show"/"play" ticks over options that hide or silence).
struct Tick {
  const char16_t* text;
  int32_t Options::*option;
  bool tickedWhenZero;
};

constexpr Tick kTicks[] = {
    {kShowNavigationWindowText, &Options::noNavigationWindow, true},
    {kShowUserLocationsText, &Options::hideUserLocations, true},
    {kPlaySoundsText, &Options::noSound, true},
    {kAutoLoadMapText, &Options::loadLastMap, false},
    {kAutoStartGpsText, &Options::autoStartGps, false},
};

}  // namespace

OptionsScreen::OptionsScreen(Options& options, QWidget* titleHolder, QWidget* parent)
    : Screen(titleHolder, parent), options_(options) {
  // Room between the ticks: they are read and tapped on a desktop, not a stylus screen.
  contentLayout()->setContentsMargins(12, 12, 12, 12);
  contentLayout()->setSpacing(10);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Tick& tick = kTicks[i];
    boxes_[i] = new QCheckBox(QString::fromUtf16(tick.text), this);
    const bool zero = options_.*tick.option == 0;
    boxes_[i]->setChecked(tick.tickedWhenZero == zero);
    contentLayout()->addWidget(boxes_[i]);
  }
  contentLayout()->addSpacing(6);
  contentLayout()->addWidget(new QLabel(QString::fromUtf16(kLiveInfoServerText), this));
  server_ = new QLineEdit(this);
  server_->setPlaceholderText(QString::fromUtf16(kLiveInfoServerHint));
  contentLayout()->addWidget(server_);
  serverProblem_ = NewProblemLabel();
  serverProblem_->setText(QString::fromUtf16(kNotAServerText));
  contentLayout()->addWidget(serverProblem_);
  // Said while typing, since leaving the screen cannot be refused.
  connect(server_, &QLineEdit::textChanged, this, [this] {
    const std::u16string server = LiveInfoServer();
    serverProblem_->setVisible(!server.empty() && !IsServerAddress(server));
  });
  contentLayout()->addStretch(1);
  InitScreen(QString::fromUtf16(kOptionsTitle), BarKind::kBack, false);
  for (QCheckBox* box : boxes_) MakeBold(box);
}

void OptionsScreen::Command(int command) {
  if (command != IDM_OK && command != IDM_CANCEL) return;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Tick& tick = kTicks[i];
    const bool ticked = boxes_[i]->isChecked();
    options_.*tick.option = ticked == tick.tickedWhenZero ? 0 : 1;
  }
  CleanupScreen();
  done(command);
}

void OptionsScreen::reject() { Command(IDM_OK); }

void OptionsScreen::SetLiveInfoServer(const std::u16string& server) {
  server_->setText(QString::fromStdU16String(server));
}

std::u16string OptionsScreen::LiveInfoServer() const {
  return server_->text().trimmed().toStdU16String();
}
