#pragma once
// A test seam of the code under test (a hook, or a setting such as a refusal)
// set while the object lives, and put back as it was when it goes, whatever the
// test's assertions do meanwhile.
namespace zentrova::testing {

template <typename Hook>
class ScopedHook {
 public:
  ScopedHook(Hook& slot, Hook hook) : slot_(slot), outer_(slot) { slot = hook; }
  ~ScopedHook() { slot_ = outer_; }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

 private:
  Hook& slot_;
  Hook outer_;
};

}  // namespace zentrova::testing
