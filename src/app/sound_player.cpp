#include "app/sound_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(int wave) {
  if (QThread::currentThread() == thread()) {
    PlayHere(wave);
    return;
  }
  QMetaObject::invokeMethod(this, [this, wave] { PlayHere(wave); }, Qt::QueuedConnection);
}

void SoundPlayer::PlayHere(int wave) {
  if (onPlay) onPlay(wave);
  // Without an output a sound effect would only complain; asked each time, so a
  // headset plugged in later is heard.
  if (QMediaDevices::defaultAudioOutput().isNull()) return;
  QSoundEffect*& effect = effects_[wave];
  if (effect == nullptr) {
    effect = new QSoundEffect(this);
    effect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(wave)));
  }
  effect->play();
}
