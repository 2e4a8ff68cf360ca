// The About screen: the program's icon, what it is, its version (the project's, from
// the build), and who made it.
#pragma once

#include "app/screen.h"

class QLabel;

inline constexpr char16_t kAboutTitle[] = u"About";
// %1: the version.
inline constexpr char16_t kAboutVersionText[] =
    u"Mivo, the transit-map viewer and journey planner\nVersion %1";
inline constexpr char16_t kAboutMakerText[] =
    u"Made by the Mivo developers\nSee the README that came with the program\nEnglish Version";

class AboutScreen : public Screen {
  Q_OBJECT

 public:
  AboutScreen(QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;
  QLabel* versionLabel() const { return version_; }

 public slots:
  void reject() override;  // the window's own close, as the title-bar OK

 private:
  QLabel* version_;
};
