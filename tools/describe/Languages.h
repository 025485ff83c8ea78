// Language codes as the information files keep them: the two lower-case ASCII
// letters of an ISO 639-1 code in a 16-bit field, the first letter in the
// high byte ("en" is 0x656e). Audio and subpicture attributes, menu language
// units and text data units all use this form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quoril_describe {

// The English name of a two-letter ISO 639-1 code given in lower case ("en"
// gives "English"), including the withdrawn codes that older discs still
// carry (in, iw, ji, jw, mo, sh); empty when the table does not hold Code.
std::string_view LanguageName(std::string_view Code);

// A 16-bit language code as "en (English)". Two ASCII letters that name no
// language read "qx (unknown language)"; letters in upper case are looked up
// as lower case and shown as stored. Anything that is not two letters is
// shown as its raw value, "0x0000".
std::string DescribeLanguageCode(std::uint16_t Code);

}  // namespace quoril_describe
