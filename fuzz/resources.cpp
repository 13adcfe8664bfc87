// The resource manager's Merge of a dictionary with any keys and values.
// Texts reach the native manager unescaped (in the fixed order of the
// four escapes) and never the own dictionary; other values reach the own
// dictionary; bitmap images reach the native manager under the number their
// key reads as, else under the key text. A key that is no text for a value
// bound for the native manager ends the merge with InvalidCastException, a
// number beyond 32 bits with OverflowException; what came before stays.
//
// Input: line 1 holds the options (N: bNoCore, S: onlyStrings); every
// further line an entry "key=value". A key "#n" is a boxed number (no text);
// a value is "s:text", "i:number" (a boxed number), "b:WxH" (a bitmap image),
// "w:WxH" (a writeable bitmap) or "n" (null); any other value is a text.

#include "frontend/BitmapImage.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/ResourceDictionary.h"
#include "frontend/WriteableBitmap.h"
#include "native/GdiBitmap.h"
#include "base/NqSingleton.h"
#include "runtime/KyCResManager.h"
#include "runtime/StandInJournal.h"
#include "services/KyCAPIResourceManager.h"
#include "support/FuzzSupport.h"
#include "support/ResourceStandIns.h"

#include <cwchar>
#include <map>
#include <optional>

using namespace KyCommonAPI;

namespace {

fe::Ref<fe::Object> Key(const std::wstring& text) {
  if (text.starts_with(L"#"))
    return fe::Box<std::int32_t>::Of(static_cast<std::int32_t>(std::wcstol(text.c_str() + 1, nullptr, 10)));
  return fe::Box<fe::String>::Of(fe::String(text));
}

std::pair<std::int32_t, std::int32_t> Size(const std::wstring& text) {
  wchar_t* end = nullptr;
  long w = std::wcstol(text.c_str(), &end, 10);
  long h = *end == L'x' ? std::wcstol(end + 1, nullptr, 10) : w;
  // Sizes of the bitmap target are fuzzed there; here a few pixels do.
  return {static_cast<std::int32_t>(1 + std::labs(w) % 8), static_cast<std::int32_t>(1 + std::labs(h) % 8)};
}

fe::Ref<fe::Object> Value(const std::wstring& text) {
  if (text == L"n")
    return nullptr;
  if (text.size() >= 2 && text[1] == L':') {
    const std::wstring v = text.substr(2);
    switch (text[0]) {
    case L's':
      return fe::Box<fe::String>::Of(fe::String(v));
    case L'i':
      return fe::Box<std::int32_t>::Of(static_cast<std::int32_t>(std::wcstol(v.c_str(), nullptr, 10)));
    case L'b':
    case L'w': {
      auto [w, h] = Size(v);
      std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
      for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 37);
      auto image = fe::New<fe::Media::BitmapImage>(w, h, 96.0, 96.0, fe::Media::PixelFormats::Bgra32, nullptr,
                                                   pixels.data(), pixels.size(), w * 4);
      if (text[0] == L'b')
        return image;
      return fe::New<fe::Media::WriteableBitmap>(image);
    }
    }
  }
  return fe::Box<fe::String>::Of(fe::String(text));
}

// The four escapes, each over the whole result of the one before.
std::wstring Unescaped(std::wstring text) {
  const std::pair<std::wstring_view, wchar_t> escapes[] = {
      {L"\\n", L'\n'}, {L"\\r", L'\r'}, {L"\\t", L'\t'}, {L"\\\\", L'\\'}};
  for (auto [from, to] : escapes) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
      if (text.compare(i, 2, from) == 0) {
        out.push_back(to);
        i += 2;
      } else {
        out.push_back(text[i++]);
      }
    }
    text = out;
  }
  return text;
}

enum class Ending { Done, InvalidCast, Overflow };

// The native manager keeps C texts: a text ends at its first null character.
std::wstring NativeText(std::wstring_view text) {
  return std::wstring(text.substr(0, text.find(L'\0')));
}

struct Expected {
  Ending ending = Ending::Done;
  std::map<std::wstring, std::wstring> strings;
  std::map<unsigned, bool> bitmapsById;
  std::map<std::wstring, bool> bitmapsByName;
  std::vector<fe::ResourceDictionary::Entry> own;
};

// [white][+]digits[white] up to 2^32 - 1; nothing for another form.
std::optional<std::uint64_t> Number(std::wstring_view key, bool& overflow) {
  overflow = false;
  while (!key.empty() && fe::String::IsWhiteSpace(key.front()))
    key.remove_prefix(1);
  while (!key.empty() && fe::String::IsWhiteSpace(key.back()))
    key.remove_suffix(1);
  if (key.starts_with(L'+'))
    key.remove_prefix(1);
  if (key.empty())
    return std::nullopt;
  std::uint64_t value = 0;
  for (wchar_t c : key) {
    if (c < L'0' || c > L'9')
      return std::nullopt;
    if (!overflow && (value = value * 10 + static_cast<std::uint64_t>(c - L'0')) > 0xFFFFFFFFu)
      overflow = true;
  }
  return value;
}

Expected Model(const fe::ResourceDictionary& dict, bool bNoCore, bool onlyStrings) {
  Expected e;
  auto own = [&e](const fe::Ref<fe::Object>& key, const fe::Ref<fe::Object>& value) {
    for (auto& entry : e.own)
      if (entry.Key->Equals(key.get())) {
        entry.Value = value;
        return;
      }
    e.own.push_back({key, value});
  };
  for (const auto& [key, value] : dict) {
    if (value == nullptr)
      continue;
    auto* text = dynamic_cast<const fe::Box<fe::String>*>(value.get());
    if (text == nullptr) {
      if (onlyStrings)
        continue;
      own(key, value);
    }
    if (bNoCore)
      continue;
    const bool bitmap = fe::IsExactly<fe::Media::BitmapImage>(value);
    if (text == nullptr && !bitmap)
      continue;
    auto* keyText = dynamic_cast<const fe::Box<fe::String>*>(key.get());
    if (keyText == nullptr) {
      e.ending = Ending::InvalidCast;
      return e;
    }
    const std::wstring k(keyText->Get().View());
    if (text != nullptr) {
      e.strings[NativeText(k)] = NativeText(Unescaped(std::wstring(text->Get().View())));
      continue;
    }
    bool overflow = false;
    if (auto id = Number(k, overflow)) {
      if (overflow) {
        e.ending = Ending::Overflow;
        return e;
      }
      e.bitmapsById[static_cast<unsigned>(*id)] = true;
    } else {
      e.bitmapsByName[NativeText(k)] = true;
    }
  }
  return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::wstring> lines = fuzz::Lines(fuzz::Text(data, size));
  const bool bNoCore = lines[0].find(L'N') != std::wstring::npos;
  const bool onlyStrings = lines[0].find(L'S') != std::wstring::npos;
  auto dict = fe::New<fe::ResourceDictionary>();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::wstring& line = lines[i];
    const std::size_t eq = line.find(L'=');
    dict->Set(Key(line.substr(0, eq)), eq == std::wstring::npos ? fe::Ref<fe::Object>(fe::Box<fe::String>::Of(fe::String::Empty))
                                                              : Value(line.substr(eq + 1)));
  }

  KyCResManager& native = NqSingleton<KyCResManager>::GetInstance();
  KyCAPIResourceManager& manager = KyCAPIResourceManager::Instance();
  const size_t liveBefore = GdiBitmapTable::Instance().GetLiveCount();
  const Expected expected = Model(*dict, bNoCore, onlyStrings);
  Ending ending = Ending::Done;
  try {
    FUZZ_CHECK(manager.Merge(dict, bNoCore, onlyStrings));
  } catch (const fe::InvalidCastException&) {
    ending = Ending::InvalidCast;
  } catch (const fe::OverflowException&) {
    ending = Ending::Overflow;
  }
  FUZZ_CHECK(ending == expected.ending, "the merge ended " + std::to_string(static_cast<int>(ending)) +
                                            ", not " + std::to_string(static_cast<int>(expected.ending)));
  const auto& own = *manager.GetResourceDictionary();
  FUZZ_CHECK(!own.IsInitializing(), "a merge left the batch open");
  FUZZ_CHECK(own.Count() == expected.own.size());
  for (const auto& entry : expected.own)
    FUZZ_CHECK(own.Get(entry.Key) == entry.Value);

  const auto strings = native.GetStrings();
  FUZZ_CHECK(strings.size() == expected.strings.size());
  for (const auto& [key, text] : expected.strings) {
    auto it = strings.find(key);
    FUZZ_CHECK(it != strings.end() && it->second == text, fuzz::Narrow(key));
  }
  const auto byId = native.GetBitmapsById();
  const auto byName = native.GetBitmapsByName();
  FUZZ_CHECK(byId.size() == expected.bitmapsById.size() && byName.size() == expected.bitmapsByName.size());
  for (const auto& [id, _] : expected.bitmapsById)
    FUZZ_CHECK(byId.contains(id), std::to_string(id));
  for (const auto& [name, _] : expected.bitmapsByName)
    FUZZ_CHECK(byName.contains(name), fuzz::Narrow(name));
  // Every bitmap made on the way is held by the native manager or gone.
  FUZZ_CHECK(GdiBitmapTable::Instance().GetLiveCount() == liveBefore + byId.size() + byName.size(),
             "a bitmap leaked");

  fuzz::ResetResourceStandIns();
  return 0;
}
