// The wave sounds' player lives in a module of its own (mivo_sound), opened when the
// first sound is asked for: Qt Multimedia and the audio libraries under it then stay
// out of every start. These are the module's entry points, by name.
#pragma once

class QObject;

// Whether the machine has an audio output now.
using SoundHasOutputFunction = bool (*)();
inline constexpr char kSoundHasOutput[] = "MivoSoundHasOutput";
// The object that holds the sound effects, a child of `parent`.
using SoundCreateFunction = QObject* (*)(QObject* parent);
inline constexpr char kSoundCreate[] = "MivoSoundCreate";
// Starts wave resource `wave` (":/sounds/<wave>.wav") on the holder made by create;
// a sound already playing starts again.
using SoundPlayFunction = void (*)(QObject* holder, int wave);
inline constexpr char kSoundPlay[] = "MivoSoundPlay";

// The module's file name without the folder.
inline constexpr char kSoundModuleName[] = "libmivo_sound.so";
