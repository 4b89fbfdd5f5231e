/*
 * Declares the audio types by name, for headers that need no definitions.
 */
#pragma once

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class SdlAudioOutput;
}
