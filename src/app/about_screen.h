// The About screen: the program's icon, name and version, and who made it.
#pragma once

#include "app/screen.h"

class QLabel;

inline constexpr char16_t kAboutTitle[] = u"About";
inline constexpr char16_t kAboutVersionText[] = u"Mivo For Pocket PC\n Version 4.20 01/06/09";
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
