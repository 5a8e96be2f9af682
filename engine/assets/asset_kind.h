#pragma once
// How an entry of a bundle becomes an asset. The kind is chosen by the suffix of the entry's
// name ("txt", "prefab", ...). A decoder runs on a worker thread for asynchronous loads, so it
// only reads the entry's bytes and the type registry; whatever needs other assets is returned as
// references, which the bundle resolves on the main thread among the loaded bundles before it
// runs the final check.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/pending_reference.h"

namespace Engine {

struct AssetEntry {
  std::string name;        // the full resource name
  std::string bundleName;  // for messages
  std::span<const std::uint8_t> bytes;

  // "\"<name>\" in bundle <bundleName>", how messages name the entry.
  std::string Describe() const { return "\"" + name + "\" in bundle " + bundleName; }
};

struct DecodedAsset {
  std::shared_ptr<Asset> asset;
  std::vector<PendingReference> references;
  // Runs once the references are resolved; throws AssetFormatError when the asset is unusable.
  std::function<void()> check;
};

// Throws AssetFormatError for content that breaks the kind's format.
using AssetDecoder = DecodedAsset (*)(const AssetEntry& entry);

}  // namespace Engine
