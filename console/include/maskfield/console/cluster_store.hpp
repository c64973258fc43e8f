#pragma once
// The grapheme clusters of more than one code point that cells show (a flag, an emoji with its
// skin tone, a letter with its combining marks), each kept once and named by a ClusterHandle.
// A store only grows: a handle stays valid, and names the same cluster, for as long as its store
// lives. What no longer needs its clusters starts a new store and carries over the ones it keeps,
// so that whoever still holds the old store (a renderer remembering what the terminal shows) can
// look its clusters up in the new one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace maskfield {

using ClusterHandle = std::uint32_t;

class ClusterStore {
 public:
  // The most clusters a store holds; a handle fits in 29 bits.
  static constexpr std::size_t kCapacity = std::size_t{1} << 29;

  ClusterStore() = default;
  // A store is shared by handle, never copied by accident; a move keeps every handle.
  ClusterStore(const ClusterStore&) = delete;
  ClusterStore& operator=(const ClusterStore&) = delete;
  ClusterStore(ClusterStore&&) noexcept = default;
  ClusterStore& operator=(ClusterStore&&) noexcept = default;

  // The handle of `cluster`, added when it is new.
  ClusterHandle Intern(std::string_view cluster);
  // The handle of `cluster` when the store has it.
  std::optional<ClusterHandle> Find(std::string_view cluster) const;
  // The cluster of `handle`, or nothing for a handle that names none here.
  std::optional<std::string_view> Text(ClusterHandle handle) const;
  std::size_t size() const { return texts_.size(); }

 private:
  // Each text in a string of its own, so that the views that index_ keys by stay put.
  std::vector<std::unique_ptr<const std::string>> texts_;
  std::unordered_map<std::string_view, ClusterHandle> index_;
};

}  // namespace maskfield
