// The Options screen: five ticks over the options a user may change, and the address of
// the live-information server. Leaving it, by any way, stores the ticks; the caller
// then writes the options and the address out.
#pragma once

#include <array>
#include <string>

#include "app/screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
struct Options;

inline constexpr char16_t kOptionsTitle[] = u"Options";
inline constexpr char16_t kShowNavigationWindowText[] = u"Show map navigation window";
inline constexpr char16_t kShowUserLocationsText[] = u"Show user locations";
inline constexpr char16_t kPlaySoundsText[] = u"Play sounds";
inline constexpr char16_t kAutoLoadMapText[] = u"Auto-Load map at start";
inline constexpr char16_t kAutoStartGpsText[] = u"Auto-Start GPS";
inline constexpr char16_t kLiveInfoServerText[] = u"Live Info server";
inline constexpr char16_t kLiveInfoServerHint[] = u"http://host or https://host:port";
inline constexpr char16_t kNotAServerText[] =
    u"Not a server address (http:// or https://, a host, maybe a port): it is not kept.";

class OptionsScreen : public Screen {
  Q_OBJECT

 public:
  OptionsScreen(Options& options, QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;
  // Top to bottom: navigation window, user locations, sounds, auto-load, auto-start GPS.
  QCheckBox* box(int index) const { return boxes_[index]; }
  QLineEdit* serverBox() const { return server_; }
  QLabel* serverProblem() const { return serverProblem_; }
  void SetLiveInfoServer(const std::u16string& server);
  // The address as typed, spaces trimmed.
  std::u16string LiveInfoServer() const;

 public slots:
  void reject() override;  // the window's own close stores too

 private:
  Options& options_;
  std::array<QCheckBox*, 5> boxes_{};
  QLineEdit* server_;
  QLabel* serverProblem_;
};
