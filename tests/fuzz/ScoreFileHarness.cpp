// The score file: whatever its bytes, the records read back as a save writes
// them; records made from the input's fields (word, record, word, record…,
// split at the byte 0xFE) read back whole once saved; every count stays in
// range, and counting an attempt or building the report never computes with
// an overflowed number.
#include "FuzzCheck.h"

#include "core/progress/WordScores.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sonorith;
    WordScores scores;
    ParseWordScores(std::string_view(reinterpret_cast<const char*>(data), size), scores);

    WordScores back;
    ParseWordScores(FormatWordScores(scores), back);
    Require(back == scores, "a saved score file reads back as the same records");

    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFE)
            fields.emplace_back();
        else
            fields.back().push_back(char(data[i]));
    }
    WordScores made;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        if (CanScoreWord(fields[i]) && fields[i + 1].find_first_of("\r\n") == std::string::npos)
            made.emplace(fields[i], fields[i + 1]);
    WordScores madeBack;
    ParseWordScores(FormatWordScores(made), madeBack);
    Require(madeBack == made, "every record a save writes reads back");

    const auto inRange = [](const ScoreRecord& r) {
        return r.right >= 0 && r.right <= kMaxScoreCount && r.wrong >= 0 && r.wrong <= kMaxScoreCount
            && r.sentences >= 0 && r.sentences <= kMaxScoreCount;
    };
    for (const int target : { 1, 3, 1000 }) {
        const ProgressReport report = BuildProgressReport(scores, target);
        Require(report.items.size() == scores.size(), "one report item per word");
        for (const ReportItem& item : report.items)
            Require(inRange(item.score) && item.progress >= 0, "report counts in range");
    }
    const QDate today(2026, 12, 14);
    for (const auto& [word, record] : scores) {
        Require(CanScoreWord(word), "only words a save can write are read");
        for (const Attempt attempt : { Attempt::Correct, Attempt::Wrong, Attempt::Sentence })
            Require(inRange(ParseScoreRecord(CountAttempt(record, attempt, today))), "a counted attempt stays in range");
    }
    return 0;
}
