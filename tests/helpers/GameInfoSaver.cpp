// A copy of the game that does nothing but win and save, as fast as it can, through the game's own
// GameInfo: the fault tests run two at once on one file, or kill one in the middle of a save.
//
//   gameinfo_saver FILE ROLE SECONDS
//
// ROLE "a" raises level 1 and the odd scores of level 3, ROLE "b" level 2 and the even scores of
// level 3, so every save of one copy has records of the other to lose. After each save that
// reports success the file is read back; a damaged file ends the run with exit code 3. Each
// success is printed at once as "saved L1 L2 L3" with this copy's own scores (before merging),
// which the file must hold from then on.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <qv/files/RegularFile.h>

#include "shell/GameInfo.h"
#include "shell/GameInfoText.h"

namespace {

bool fileIsWhole(const std::string& file) {
    std::string content;
    std::string failure;
    return qv::RegularFile::readWhole(file, GameInfo::maxFileBytes, content, failure) &&
           GameInfoText::parse(content).wellFormed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE a|b SECONDS\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    const bool roleA = std::string(argv[2]) == "a";
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(
                                                            static_cast<long>(std::atof(argv[3]) * 1000));
    // Like the game: loaded once at the start, a record set only when it beats the best so far.
    GameInfo info(file);
    info.load();
    const int own = roleA ? 0 : 1;
    int failures = 0;
    for (int round = 1; std::chrono::steady_clock::now() < end; ++round) {
        const int shared = 2 * round + (roleA ? 1 : 0);
        info.setBestScore(own, round);
        if (shared > info.getBestScore(2)) {
            info.setBestScore(2, shared);
        }
        if (info.save() != 0) {
            ++failures;
            continue;
        }
        if (!fileIsWhole(file)) {
            std::printf("damaged after round %d\n", round);
            return 3;
        }
        std::printf("saved %d %d %d\n", roleA ? round : 0, roleA ? 0 : round, shared);
        std::fflush(stdout);
    }
    std::printf("failed saves %d\n", failures);
    return 0;
}
