/*
 * Stores the values of one list, cleaned, in the order first met, and hands out positions from 1
 * into them.
 */
#include "database/value_list.h"

namespace zentrova {

namespace {

// It is returned by reference for positions out of range, so it lives as long as the program.
const std::string kEmpty;

bool NeedsCleaning(std::string_view value) {
  if (value.size() >= 2 && value.front() == '[' && value.back() == ']') return true;
  return value.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

ValueList::ValueList() : values_(1) {}

const std::string& ValueList::operator[](int64_t position) const {
  if (position < 1 || position >= static_cast<int64_t>(values_.size())) return kEmpty;
  return values_[static_cast<size_t>(position)];
}

int32_t ValueList::Find(std::string_view value) const { return index_.Find(values_, value); }

std::string ValueList::Clean(std::string_view value) {
  std::string clean(value);
  if (!NeedsCleaning(value)) return clean;
  for (char& c : clean) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (clean.size() >= 2 && clean.front() == '[' && clean.back() == ']') {
    clean.front() = '(';
    clean.back() = ')';
  }
  return clean;
}

int32_t ValueList::FindOrAdd(std::string_view value) {
  if (!NeedsCleaning(value)) {
    int32_t found = Find(value);
    // The fast path looks up the raw bytes. A value that needs cleaning is looked up in its
    // cleaned form, so "[x]" finds a stored "(x)".
    return found > 0 ? found : Append(value);
  }
  std::string clean = Clean(value);
  int32_t found = Find(clean);
  return found > 0 ? found : Append(clean);
}

int32_t ValueList::Append(std::string_view value) {
  values_.push_back(NeedsCleaning(value) ? Clean(value) : std::string(value));
  // After the push, the new value's position equals UpperBound().
  int32_t position = UpperBound();
  index_.Add(values_, position);
  return position;
}

void ValueList::Clear() {
  // Keeps the empty element 0, so positions still start at 1.
  values_.assign(1, std::string());
  index_.Clear();
}

void ValueList::Reserve(size_t count) {
  values_.reserve(count + 1);
  index_.Reserve(count, values_);
}

}  // namespace zentrova
