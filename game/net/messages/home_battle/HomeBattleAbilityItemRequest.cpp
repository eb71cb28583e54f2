/*
 * Sends the parameters of its base class and reads the same reply, under command 280007, which it
 * hands to the base's protected constructor.
 */
#include "game/net/messages/home_battle/HomeBattleAbilityItemRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/messages/home_battle/HomeBattleItemUseRequest.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleAbilityItemRequest::HomeBattleAbilityItemRequest(ServerRequestCallbackPtr callback)
    : HomeBattleItemUseRequest(std::move(callback), kCommand) {}

}  // namespace game
