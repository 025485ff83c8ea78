#include "Commands.h"

namespace quoril_tool {

void Run::Fail(const std::string& What)
{
    Err << "quoril " << Name << ": " << What << '\n';
    Raise(Exit_Reported);
}

void Run::Refuse(const std::string& What)
{
    Err << "quoril " << Name << ": " << What << '\n';
    Raise(Exit_Usage);
}

}  // namespace quoril_tool
