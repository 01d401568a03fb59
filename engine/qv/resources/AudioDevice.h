#pragma once

namespace qv {

/// Whether the machine can play sound. Without an audio device SFML still decodes files, but every
/// player it creates reports OpenAL errors and stays silent, so sounds and music then create no
/// players at all.
class AudioDevice {
public:
    /// Probed once, on the first call.
    static bool isAvailable();
};

} // namespace qv
