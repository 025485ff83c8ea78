#include "ProgressLine.h"

#include <unistd.h>

namespace quoril_tool {

ProgressLine::ProgressLine(std::ostream& Err, std::string Set)
    : Err(Err), Set(std::move(Set)), Shown(::isatty(STDERR_FILENO) == 1)
{
}

ProgressLine::~ProgressLine()
{
    if (Shown && Percent >= 0) Err << "\r\033[K" << std::flush;
}

rebuild::Progress ProgressLine::Callback()
{
    if (!Shown) return {};
    return [this](std::uint64_t Done, std::uint64_t Total) { Show(Done, Total); };
}

void ProgressLine::Show(std::uint64_t Done, std::uint64_t Total)
{
    if (Total == 0) return;   // a set without VOBs to read has no progress to show
    const int Now = static_cast<int>(Done * 100 / Total);
    if (Now == Percent) return;
    Percent = Now;
    // MiB for what takes a MiB or more, KiB below.
    const bool Large = Total >= (std::uint64_t{1} << 20);
    const std::uint64_t Unit = Large ? std::uint64_t{1} << 20 : 1024;
    Err << "\r" << Set << ": reading the VOBs " << Now << "% (" << Done / Unit << " of " << (Total + Unit - 1) / Unit
        << (Large ? " MiB)" : " KiB)") << std::flush;
}

}  // namespace quoril_tool
