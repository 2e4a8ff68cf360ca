// Runs the C library's number conversions the way a German desktop does: LC_NUMERIC
// switched to a locale whose decimal mark is "," for the life of the object. An
// installed de_DE locale serves; without one, a locale holding only that category is
// built with localedef in a temporary folder. ok() is false when neither works; the
// caller then skips and says why.
#pragma once

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/temp_dir.h"

class CommaLocale {
 public:
  CommaLocale() {
    previous_ = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      if (Switch(name)) return;
    }
    folder_ = std::make_unique<TempDir>();
    folder_->Write("comma.src",
                   "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
                   "END LC_NUMERIC\n");
    const std::string build = "localedef -c -f ANSI_X3.4-1968 -i '" + folder_->File("comma.src") +
                              "' '" + folder_->File("comma") + "' >/dev/null 2>&1";
    (void)std::system(build.c_str());  // warns (and says 1) about the categories left out
    ::setenv("LOCPATH", folder_->path().c_str(), 1);
    if (!Switch("comma")) ::unsetenv("LOCPATH");
  }
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    if (folder_) ::unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool ok() const { return ok_; }

 private:
  bool Switch(const char* name) {
    ok_ = std::setlocale(LC_NUMERIC, name) != nullptr &&
          std::string(std::localeconv()->decimal_point) == ",";
    return ok_;
  }

  std::string previous_;
  std::unique_ptr<TempDir> folder_;
  bool ok_ = false;
};

// For a test that needs the comma locale: skips, loudly, when there is none.
#define SKIP_WITHOUT_COMMA_LOCALE(locale)                                              \
  if (!(locale).ok())                                                                  \
  GTEST_SKIP() << "no locale with a decimal comma (neither de_DE nor localedef): the " \
                  "number format under such a locale is not tried"
