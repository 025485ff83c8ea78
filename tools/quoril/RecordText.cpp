#include "RecordText.h"

#include "Hex.h"
#include "Navigation.h"
#include "RecordFields.h"

namespace quoril_tool {

namespace {

// Characters as they print, anything outside printable ASCII as '.'.
template <typename Run>
std::string Printable(const Run& Characters)
{
    std::string Text;
    for (char C : Characters) Text += (C >= 0x20 && C < 0x7F) ? C : '.';
    return Text;
}

struct TextWriter {
    std::ostream& Out;
    std::string Path;

    template <typename F, typename T>
    void operator()(const F& Field, const T& Value)
    {
        const std::string Name(Field.Name);
        const std::string Where = Path.empty() ? Name : Path + "." + Name;
        if constexpr (std::same_as<T, std::vector<VM_Command>>) {
            if (Field.What == layout::Meaning::Commands) {
                if (Value.empty()) Out << Where << " = (none)\n";
                for (std::size_t I = 0; I < Value.size(); ++I)
                    Out << Where << "[" << I << "] = " << navigation::CommandText(Value[I]) << '\n';
                return;
            }
        }
        Write(Where, Value);
    }

    template <typename T>
    void Write(const std::string& Where, const T& Field)
    {
        if constexpr (std::same_as<T, bool>) {
            Out << Where << " = " << (Field ? "true" : "false") << '\n';
        } else if constexpr (Number<T>) {
            Out << Where << " = " << static_cast<std::uint64_t>(Field) << '\n';
        } else if constexpr (ByteRun<T>) {
            Out << Where << " = " << (Field.empty() ? "(none)" : ToHex(Field));
            if constexpr (std::same_as<typename T::value_type, char>) Out << " \"" << Printable(Field) << '"';
            Out << '\n';
        } else if constexpr (ElementList<T>) {
            if (Field.empty()) Out << Where << " = (none)\n";
            for (std::size_t I = 0; I < Field.size(); ++I) Write(Where + "[" + std::to_string(I) + "]", Field[I]);
        } else {
            TextWriter Inner{Out, Where};
            Fields(Inner, Field);
        }
    }
};

}  // namespace

void WriteRecordText(std::ostream& Out, const IfoRecord& Record)
{
    std::visit(
        [&](const auto& R) {
            TextWriter Writer{Out, ""};
            Fields(Writer, R);
        },
        Record);
}

}  // namespace quoril_tool
