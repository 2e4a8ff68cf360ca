// The module the viewer opens for its sounds (see sound_module.h).
#include "app/sound_module.h"

#include <map>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace {

// The effects, made at first use of each wave and owned as children.
class SoundEffects : public QObject {
 public:
  explicit SoundEffects(QObject* parent) : QObject(parent) {}
  void Play(int wave) {
    QSoundEffect*& effect = effects_[wave];
    if (effect == nullptr) {
      effect = new QSoundEffect(this);
      effect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(wave)));
    }
    effect->play();
  }

 private:
  std::map<int, QSoundEffect*> effects_;
};

}  // namespace

extern "C" Q_DECL_EXPORT bool MivoSoundHasOutput() {
  return !QMediaDevices::defaultAudioOutput().isNull();
}

extern "C" Q_DECL_EXPORT QObject* MivoSoundCreate(QObject* parent) {
  return new SoundEffects(parent);
}

extern "C" Q_DECL_EXPORT void MivoSoundPlay(QObject* holder, int wave) {
  static_cast<SoundEffects*>(holder)->Play(wave);
}
