#pragma once
/// RemoteKeys: the 28 remote settings, keyed by their RemoteConfig field names, in the order they
/// are registered and read. Strings are read as text, bools as booleans, floats as decimal numbers
/// and int32 fields as 64-bit integers, which must lie in the key's range.

#include "data/records/RemoteConfig.h"
#include "services/RemoteConfigService.h"

#include <vector>

namespace Pellam {

/// The defaults to register: each field of `config` with its own type (floats widened to double).
std::vector<tf::RemoteDefault> RemoteDefaults(const RemoteConfig& config);

/// Reads every key from `service` into `target`. A value that cannot be read as its field's type,
/// or lies outside the key's range (RemoteConfigRanges), is logged and replaced by that field's
/// value in `defaults`; so is a pair of values out of order.
void ReadRemoteKeys(const tf::IRemoteConfig& service, const RemoteConfig& defaults, RemoteConfig& target);

} // namespace Pellam
