// Replays every fuzzed reader's kept inputs: the hand-written seeds, the corpus its fuzzer kept and
// every input that once broke it. Each must pass the reader's check, as under the fuzzer
// (FuzzReaders).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <qv/core/LogManager.h>

#include "FuzzInputs.h"
#include "FuzzReaders.h"

namespace fs = std::filesystem;

namespace qvfuzz {

// Where GoogleTest looks for it: beside FuzzReader.
void PrintTo(const FuzzReader& reader, std::ostream* out) {
    *out << reader.name;
}

} // namespace qvfuzz

namespace {

// The log is open, as in the game: the readers' messages quote the input they refuse.
class FuzzCorpusReplay : public ::testing::TestWithParam<qvfuzz::FuzzReader> {
protected:
    void SetUp() override { qv::LogManager::getInstance().startUp(); }
    void TearDown() override { qv::LogManager::getInstance().shutDown(); }
};

TEST_P(FuzzCorpusReplay, EveryKeptInputPassesTheReadersCheck) {
    const fs::path inputs = fs::path(QV_FUZZ_DIR) / GetParam().name;
    // A directory that is missing would replay nothing and pass; regressions/ may be empty.
    for (const char* directory : {"seeds", "corpus", "regressions"}) {
        ASSERT_TRUE(fs::is_directory(inputs / directory)) << inputs / directory;
    }
    EXPECT_FALSE(FuzzInputs::filesIn(inputs / "seeds").empty());
    EXPECT_FALSE(FuzzInputs::filesIn(inputs / "corpus").empty());
    for (const char* directory : {"seeds", "corpus", "regressions"}) {
        for (const fs::path& path : FuzzInputs::filesIn(inputs / directory)) {
            const std::vector<std::uint8_t> bytes = FuzzInputs::bytesOf(path);
            const std::string problem = GetParam().check(bytes.data(), bytes.size());
            EXPECT_TRUE(problem.empty()) << path << ": " << problem;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusReplay, ::testing::ValuesIn(qvfuzz::FuzzReaders::all()),
                         [](const ::testing::TestParamInfo<qvfuzz::FuzzReader>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
