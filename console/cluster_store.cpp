/*
 * Keeps one copy of each distinct grapheme cluster and numbers it by its place in texts_, so equal
 * text gets the same handle and Text finds it by index.
 */
#include <maskfield/console/cluster_store.hpp>

#include <stdexcept>

namespace maskfield {

ClusterHandle ClusterStore::Intern(std::string_view cluster) {
  if (const auto found = index_.find(cluster); found != index_.end()) return found->second;
  if (texts_.size() >= kCapacity) throw std::length_error("too many grapheme clusters");
  const auto handle = static_cast<ClusterHandle>(texts_.size());
  // The string sits behind a pointer, so views handed out by Text stay valid while texts_ grows.
  texts_.push_back(std::make_unique<const std::string>(cluster));
  index_.emplace(*texts_.back(), handle);
  return handle;
}

std::optional<ClusterHandle> ClusterStore::Find(std::string_view cluster) const {
  const auto found = index_.find(cluster);
  if (found == index_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string_view> ClusterStore::Text(ClusterHandle handle) const {
  if (handle >= texts_.size()) return std::nullopt;
  return *texts_[handle];
}

}  // namespace maskfield
