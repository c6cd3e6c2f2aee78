#pragma once
namespace sdk {

// Which mediation provider an ad revenue record comes from.
enum class MediationNetwork { Custom, GameMediation };

const char* ToString(MediationNetwork network);

}  // namespace sdk
