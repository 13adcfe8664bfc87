// The five front-end GUI element keys: Parse of any text with both parse
// forms and both separators, then ToString with the input's format texts.
//
// Input: line 1 is the text to parse, every further line a format text; the
// number of format lines picks the class (0 menu, 1 control, 2 selection
// list, 3 new-mill context, 4 new-mill selection list, 5 menu again, ...).
// Both parses run with the separators that occur in the text.
// A text that parses gives a key whose default text form parses back to an
// equal key; a text that does not parse raises an argument, format or
// overflow error and leaves the key as it was.

#include "frontend/Exception.h"
#include "model/KyCGuiElementKey.h"
#include "support/FuzzSupport.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace KyCommonAPI::Consts;

namespace {

struct State {
  int target;
  int kind;
  fe::String id;
  bool operator==(const State& o) const {
    return target == o.target && kind == o.kind && id.IsNull() == o.id.IsNull() && id == o.id;
  }
};

State Of(const KyCGuiElementKeyBase& key) {
  return {key.GetTargetInt(), key.GetTargetKindInt(), key.GetTargetID()};
}

std::string Describe(const State& s) {
  return std::to_string(s.target) + ";" + std::to_string(s.kind) + ";" +
         (s.id.IsNull() ? std::string("<absent>") : fuzz::Narrow(s.id.View()));
}

// The failures a parse may raise: unknown names (argument), bad numbers
// (format) and numbers out of range (overflow).
template <class F> bool ParseFails(F&& parse) {
  try {
    parse();
    return false;
  } catch (const fe::ArgumentException&) {
  } catch (const fe::FormatException&) {
  } catch (const fe::OverflowException&) {
  }
  return true;
}

// What a format made only of member letters must give.
std::optional<std::wstring> LettersOnly(const KyCGuiElementKeyBase& key, std::wstring_view format) {
  std::wstring out;
  for (wchar_t c : format) {
    switch (c) {
    case L't':
      out += std::to_wstring(key.GetTargetInt());
      break;
    case L'k':
      out += std::to_wstring(key.GetTargetKindInt());
      break;
    case L'T':
      out += key.GetMember(KyEGuiKeyFilter::eGKF_Target).ToString().View();
      break;
    case L'K':
      out += key.GetMember(KyEGuiKeyFilter::eGKF_TargetKind).ToString().View();
      break;
    case L'i':
    case L'I':
      out += key.GetTargetID().View();
      break;
    default:
      return std::nullopt;
    }
  }
  return out;
}

bool IsMemberLetter(wchar_t c) {
  return std::wstring_view(L"tkTKiI").find(c) != std::wstring_view::npos;
}

void CheckFormat(const KyCGuiElementKeyBase& key, const fe::String& format) {
  const State before = Of(key);
  fe::String text;
  try {
    text = key.ToString(format, nullptr);
  } catch (const fe::FormatException& e) {
    // Either the format language's own "Undefined Format" or a member's specification
    // that the platform's formatting refuses.
    FUZZ_CHECK(!format.IsNull() && format.Length() != 0, "empty format failed");
    if (!IsMemberLetter(format.View()[0]))
      FUZZ_CHECK(e.Message() == L"Undefined Format", fuzz::Narrow(e.Message().View()));
    return;
  }
  FUZZ_CHECK(Of(key) == before);
  FUZZ_CHECK(!text.IsNull());
  if (format.Length() == 0) {
    FUZZ_CHECK(text == key.ToString());
    return;
  }
  FUZZ_CHECK(IsMemberLetter(format.View()[0]), "a format without a leading member letter gave " +
                                                   fuzz::Narrow(text.View()));
  if (auto expected = LettersOnly(key, format.View()))
    FUZZ_CHECK(text.View() == *expected, fuzz::Narrow(format.View()) + " gave " + fuzz::Narrow(text.View()));
}

// The separators a text is read with: each one that occurs in it, or ';'
// when neither does. A separator that a text lacks reads it as one part,
// which the text without either separator already shows.
std::vector<wchar_t> Separators(const fe::String& input) {
  std::vector<wchar_t> separators;
  for (wchar_t separator : {L';', L','})
    if (input.View().find(separator) != std::wstring_view::npos)
      separators.push_back(separator);
  if (separators.empty())
    separators.push_back(L';');
  return separators;
}

// Returns the separators with which the text parsed.
template <class K>
std::vector<wchar_t> FuzzParse(const fe::String& input, const std::vector<wchar_t>& separators,
                               const std::vector<fe::String>& formats) {
  std::vector<wchar_t> parsed;
  for (wchar_t separator : separators) {
    // The generic parse: all three members, or nothing on failure.
    auto key = fe::New<K>();
    key->Init(5, 6, fe::String(L"before"));
    const State before = Of(*key);
    if (ParseFails([&] { key->Parse(input, separator); })) {
      FUZZ_CHECK(Of(*key) == before, "failed parse changed the key to " + Describe(Of(*key)));
      continue;
    }
    parsed.push_back(separator);
    FUZZ_CHECK(!key->GetTargetID().IsNull());
    auto back = fe::New<K>();
    back->Parse(key->ToString(), L';');
    FUZZ_CHECK(back->Equals(key.get()) && key->Equals(back.get()),
               fuzz::Narrow(key->ToString().View()) + " read back as " + Describe(Of(*back)));
    FUZZ_CHECK(back->GetHashCode() == key->GetHashCode());
    FUZZ_CHECK(key->Match(back) && back->MatchByFilter(key, KyEGuiKeyFilter::eGKF_All));
    // The converter's text form reads back with its separator.
    auto viaComma = fe::New<K>();
    viaComma->Parse(key->ToStringWithSeparator(fe::String(L",")), L',');
    FUZZ_CHECK(viaComma->Equals(key.get()), Describe(Of(*viaComma)));
    for (const auto& format : formats)
      CheckFormat(*key, format);
  }
  // An absent text is the argument-null error (once: it does not depend on
  // the input).
  static bool absentChecked = false;
  if (std::exchange(absentChecked, true))
    return parsed;
  auto key = fe::New<K>();
  try {
    key->Parse(fe::String(), L';');
    FUZZ_CHECK(false, "absent text parsed");
  } catch (const fe::ArgumentNullException& e) {
    FUZZ_CHECK(e.ParamName() == L"parseString");
  }
  return parsed;
}

// The base parse: numbers, and a missing or empty part keeps its member.
// The formats run on its key where the generic parse read nothing (with the
// same separator), since a text that both read gives the formats the same
// numbers.
template <class K>
void FuzzBaseParse(const fe::String& input, const std::vector<wchar_t>& separators,
                   const std::vector<wchar_t>& genericParsed, const std::vector<fe::String>& formats) {
  for (wchar_t separator : separators) {
    auto base = fe::New<K>();
    base->Init(5, 6, fe::String(L"before"));
    const State before = Of(*base);
    if (ParseFails([&] { base->KyCGuiElementKeyBase::Parse(input, separator); })) {
      FUZZ_CHECK(Of(*base) == before, "failed base parse changed the key to " + Describe(Of(*base)));
      continue;
    }
    auto back = fe::New<K>();
    back->Init(5, 6, fe::String(L"before"));
    back->KyCGuiElementKeyBase::Parse(base->ValuesToString(), L';');
    FUZZ_CHECK(back->GetTargetInt() == base->GetTargetInt() &&
                   back->GetTargetKindInt() == base->GetTargetKindInt(),
               Describe(Of(*base)) + " read back as " + Describe(Of(*back)));
    if (base->GetTargetID().Length() != 0)
      FUZZ_CHECK(back->GetTargetID() == base->GetTargetID());
    // The formats name the numbers with this class's enumerations.
    if (std::find(genericParsed.begin(), genericParsed.end(), separator) == genericParsed.end())
      for (const auto& format : formats)
        CheckFormat(*base, format);
  }
  static bool absentChecked = false;
  if (std::exchange(absentChecked, true))
    return;
  auto key = fe::New<K>();
  try {
    key->KyCGuiElementKeyBase::Parse(fe::String(), L';');
    FUZZ_CHECK(false, "absent text parsed");
  } catch (const fe::ArgumentNullException& e) {
    FUZZ_CHECK(e.ParamName() == L"parseString");
  }
}

template <class K>
void Fuzz(const fe::String& input, const std::vector<wchar_t>& separators, const std::vector<fe::String>& formats) {
  FuzzBaseParse<K>(input, separators, FuzzParse<K>(input, separators, formats), formats);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::wstring> lines = fuzz::Lines(fuzz::Text(data, size));
  const fe::String input(lines[0]);
  std::vector<fe::String> formats;
  for (std::size_t i = 1; i < lines.size(); ++i)
    formats.emplace_back(lines[i]);
  formats.emplace_back(); // the absent format
  const std::vector<wchar_t> separators = Separators(input);
  // The classes differ only in the enumerations that name target and kind:
  // the number of format lines picks the class, which both parses use, so
  // that each input reads one class's names (a name that the fuzzer splices
  // in keeps the class, a line added or dropped moves to the next one).
  switch ((lines.size() - 1) % 5) {
  case 0:
    Fuzz<KyCMenuKey>(input, separators, formats);
    break;
  case 1:
    Fuzz<KyCControlKey>(input, separators, formats);
    break;
  case 2:
    Fuzz<KyCSelectionListKey>(input, separators, formats);
    break;
  case 3:
    Fuzz<KyCNewMillContextKey>(input, separators, formats);
    break;
  default:
    Fuzz<KyCNewMillSelectionListKey>(input, separators, formats);
    break;
  }
  return 0;
}
