// The program's wave sounds, compiled in as :/sounds/<number>.wav and played without
// waiting for them to end. Where the machine has no audio output (a server, the tests)
// nothing is played and nothing waits.
#pragma once

#include <functional>
#include <map>

#include <QObject>

class QSoundEffect;

class SoundPlayer : public QObject {
 public:
  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // From any thread: starts wave resource `wave` on the player's thread and returns at
  // once; a sound already playing starts again.
  void Play(int wave);

  // Told of each sound as it starts, on the player's thread; tests listen here.
  std::function<void(int wave)> onPlay;

 private:
  void PlayHere(int wave);

  std::map<int, QSoundEffect*> effects_;  // made at first use, owned as children
};
