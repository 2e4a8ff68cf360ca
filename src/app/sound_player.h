// The program's wave sounds, compiled in as :/sounds/<number>.wav and played without
// waiting for them to end. Where the machine has no audio output (a server, the tests)
// nothing is played and nothing waits.
#pragma once

#include <functional>

#include <QObject>

class SoundPlayer : public QObject {
 public:
  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // From any thread: starts wave resource `wave` on the player's thread and returns at
  // once; a sound already playing starts again.
  void Play(int wave);

  // Told of each sound as it starts, on the player's thread; tests listen here.
  std::function<void(int wave)> onPlay;

  // Whether the module that plays the sounds can be opened (it is, at the first call).
  static bool ModuleAvailable();

 private:
  void PlayHere(int wave);

  QObject* effects_ = nullptr;  // the module's holder of the effects, a child; made at first use
};
