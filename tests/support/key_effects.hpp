#pragma once
// Keys through a field object, and what each did as one letter, so that a table of cases can
// say it in one short string: Taken, Refused, No meaning, Ended.

#include <string>
#include <vector>

#include <maskfield/field/field.hpp>

namespace maskfield::testing {

inline char EffectLetter(KeyEffect effect) {
  switch (effect) {
    case KeyEffect::Taken:
      return 'T';
    case KeyEffect::Refused:
      return 'R';
    case KeyEffect::NoMeaning:
      return 'N';
    case KeyEffect::Ended:
      return 'E';
  }
  return '?';
}

// Hands `keys` to `field` one by one; one letter per key.
inline std::string KeyEffects(Field& field, const std::vector<std::string>& keys) {
  std::string effects;
  for (const std::string& k : keys)
    effects += EffectLetter(field.HandleKey(*Key::FromText(k)).effect);
  return effects;
}

}  // namespace maskfield::testing
