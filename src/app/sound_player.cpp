#include "app/sound_player.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#include <QThread>

#include "app/sound_module.h"

namespace {

struct SoundModule {
  SoundHasOutputFunction hasOutput;
  SoundCreateFunction create;
  SoundPlayFunction play;
};

// Beside the program first, then the build tree's folder when the program runs from
// inside it (the tests), then where the installation puts it. An installed program
// never looks into the build tree: code loaded from a folder anyone may own by then
// would run as the user. Opened once and kept for the rest of the process.
const SoundModule* LoadSoundModule() {
  static const SoundModule* module = []() -> const SoundModule* {
    const QString here = QCoreApplication::applicationDirPath();
    const QString buildTree = QString::fromUtf8(MIVO_BUILD_DIR);
    QStringList folders = {here};
    if (here == buildTree || here.startsWith(buildTree + u'/')) folders += buildTree;
    folders += QString::fromUtf8(MIVO_SOUND_MODULE_DIR);
    for (const QString& folder : folders) {
      QLibrary library(folder + u'/' + QString::fromLatin1(kSoundModuleName));
      if (!library.load()) continue;
      static SoundModule found;
      found.hasOutput = reinterpret_cast<SoundHasOutputFunction>(library.resolve(kSoundHasOutput));
      found.create = reinterpret_cast<SoundCreateFunction>(library.resolve(kSoundCreate));
      found.play = reinterpret_cast<SoundPlayFunction>(library.resolve(kSoundPlay));
      if (found.hasOutput && found.create && found.play) return &found;
      library.unload();
    }
    return nullptr;
  }();
  return module;
}

}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::ModuleAvailable() { return LoadSoundModule() != nullptr; }

void SoundPlayer::Play(int wave) {
  if (QThread::currentThread() == thread()) {
    PlayHere(wave);
    return;
  }
  QMetaObject::invokeMethod(this, [this, wave] { PlayHere(wave); }, Qt::QueuedConnection);
}

void SoundPlayer::PlayHere(int wave) {
  if (onPlay) onPlay(wave);
  const SoundModule* module = LoadSoundModule();
  // Without an output a sound effect would only complain; asked each time, so a
  // headset plugged in later is heard.
  if (module == nullptr || !module->hasOutput()) return;
  if (effects_ == nullptr) effects_ = module->create(this);
  module->play(effects_, wave);
}
