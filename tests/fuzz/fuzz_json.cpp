// libFuzzer target over the JSON reader of `quoril make`, on arbitrary text.
//
// Every input must end in a record or a refusal (JsonRefused) whose message,
// one line, names where the fault is; anything else (another exception, a crash, a
// sanitizer report) is a finding. A record that is read is laid out by the
// library into memory only, never written to a file: the writer either
// refuses it, again with JsonRefused, or makes a file that loads back as the
// same kind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RecordJson.h"

namespace {

// Padding beyond this many sectors would only measure the allocator.
constexpr std::uint32_t Largest_Padding_Sectors = 64;

[[noreturn]] void Finding(const char* What, const std::string& Detail)
{
    std::fprintf(stderr, "%s: %s\n", What, Detail.c_str());
    std::abort();
}

void ExpectClearRefusal(const quoril_tool::JsonRefused& Refusal)
{
    const std::string Message = Refusal.what();
    if (Message.size() < 3 || Message.find(": ") == std::string::npos) Finding("unclear refusal", Message);
    if (Message.find('\n') != std::string::npos) Finding("refusal of more than one line", Message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    using namespace quoril_tool;
    IfoDocument Document;
    try {
        Document = RecordFromJson(std::string(reinterpret_cast<const char*>(Data), Size));
    } catch (const JsonRefused& Refusal) {
        ExpectClearRefusal(Refusal);
        return 0;
    }
    if (Document.Sectors > Largest_Padding_Sectors) return 0;
    try {
        const std::vector<std::uint8_t> Made = MakeFromDocument(Document);
        const IfoRecord Again = LoadIfo(Made);
        if (Again.index() != Document.Record.index()) Finding("made file loads as the other kind", "");
    } catch (const JsonRefused& Refusal) {
        ExpectClearRefusal(Refusal);
    } catch (const IfoRefused& Refusal) {
        Finding("made file refused by the loader", Refusal.what());
    }
    return 0;
}
