// The Options screen: five ticks over the options a user may change. Leaving it, by any
// way, stores the ticks; the caller then writes the options out.
#pragma once

#include <array>

#include "app/screen.h"

class QCheckBox;
struct Options;

inline constexpr char16_t kOptionsTitle[] = u"Options";
inline constexpr char16_t kShowNavigationWindowText[] = u"Show map navigation window";
inline constexpr char16_t kShowUserLocationsText[] = u"Show user locations";
inline constexpr char16_t kPlaySoundsText[] = u"Play sounds";
inline constexpr char16_t kAutoLoadMapText[] = u"Auto-Load map at start";
inline constexpr char16_t kAutoStartGpsText[] = u"Auto-Start GPS";

class OptionsScreen : public Screen {
  Q_OBJECT

 public:
  OptionsScreen(Options& options, QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;
  // Top to bottom: navigation window, user locations, sounds, auto-load, auto-start GPS.
  QCheckBox* box(int index) const { return boxes_[index]; }

 public slots:
  void reject() override;  // the window's own close stores too

 private:
  Options& options_;
  std::array<QCheckBox*, 5> boxes_{};
};
