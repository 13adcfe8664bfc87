#include "frontend/ResourceDictionary.h"

#include "frontend/Exception.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

namespace fe {

namespace {

void CheckKey(const Ref<Object>& key) {
  if (key == nullptr)
    throw ArgumentNullException(L"key");
}

} // namespace

const Type& ResourceDictionary::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System.Windows", L"ResourceDictionary")
                                .Base<Object>()
                                .Constructor<ResourceDictionary>()
                                .Build();
  return type;
}

const ResourceDictionary::Entry* ResourceDictionary::Find(const Ref<Object>& key) const {
  auto [first, last] = m_index.equal_range(key->GetHashCode());
  for (auto it = first; it != last; ++it) {
    const Entry& entry = m_entries[it->second];
    if (fe::Equals(entry.Key.get(), key.get()))
      return &entry;
  }
  return nullptr;
}

Ref<Object> ResourceDictionary::Get(const Ref<Object>& key) const {
  CheckKey(key);
  const Entry* entry = Find(key);
  return entry != nullptr ? entry->Value : nullptr;
}

void ResourceDictionary::Set(const Ref<Object>& key, Ref<Object> value) {
  CheckKey(key);
  if (auto* entry = const_cast<Entry*>(Find(key))) {
    entry->Value = std::move(value);
    return;
  }
  m_index.emplace(key->GetHashCode(), m_entries.size());
  m_entries.push_back({key, std::move(value)});
}

void ResourceDictionary::Add(const Ref<Object>& key, Ref<Object> value) {
  CheckKey(key);
  if (Find(key) != nullptr)
    throw ArgumentException(L"An item with the same key has already been added.", L"key");
  Set(key, std::move(value));
}

bool ResourceDictionary::Contains(const Ref<Object>& key) const {
  CheckKey(key);
  return Find(key) != nullptr;
}

void ResourceDictionary::Clear() noexcept {
  m_entries.clear();
  m_index.clear();
}

void ResourceDictionary::BeginInit() {
  if (m_initializing)
    throw InvalidOperationException(L"Cannot have nested BeginInit calls on the same instance.");
  m_initializing = true;
}

void ResourceDictionary::EndInit() {
  if (!m_initializing)
    throw InvalidOperationException(L"Must call BeginInit before EndInit.");
  m_initializing = false;
}

} // namespace fe
