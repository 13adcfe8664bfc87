#pragma once
#include "frontend/Object.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace fe {

// The front ends' dictionary of resources: objects under keys that are
// objects themselves, compared by Equals and GetHashCode (a boxed text key
// "5" is found by any boxed text "5"). Entries enumerate in the order they
// were first added. BeginInit and EndInit bracket a batch of changes.
class ResourceDictionary : public Object {
public:
  FE_DECLARE_TYPE()

  struct Entry {
    Ref<Object> Key;
    Ref<Object> Value;
  };

  // The value under key, or null when there is none.
  Ref<Object> Get(const Ref<Object>& key) const;
  // Replaces the value of an existing key, else adds the entry.
  // ArgumentNullException("key") for a null key.
  void Set(const Ref<Object>& key, Ref<Object> value);
  // ArgumentException when the key is there already.
  void Add(const Ref<Object>& key, Ref<Object> value);
  bool Contains(const Ref<Object>& key) const;
  // Removes every entry.
  void Clear() noexcept;
  std::size_t Count() const noexcept { return m_entries.size(); }

  std::vector<Entry>::const_iterator begin() const noexcept { return m_entries.begin(); }
  std::vector<Entry>::const_iterator end() const noexcept { return m_entries.end(); }

  // Batches do not nest: InvalidOperationException for a second BeginInit
  // before EndInit, and for EndInit without BeginInit.
  void BeginInit();
  void EndInit();
  bool IsInitializing() const noexcept { return m_initializing; }

private:
  const Entry* Find(const Ref<Object>& key) const;

  std::vector<Entry> m_entries;
  // Key hash to the positions of the entries with that hash.
  std::unordered_multimap<std::int32_t, std::size_t> m_index;
  bool m_initializing = false;
};

} // namespace fe
