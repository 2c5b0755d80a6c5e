#pragma once

#include <string>
#include <string_view>

#include "campaign/Constants.h"

namespace campaign {

// Every key the game keeps in the preference store, with the default each read passes. The
// screens that own a value read and write it through these names, so two screens can never
// disagree about a key or its default. Flags are ints 1/0; switches are the texts "on"/"off".
class PrefKeys {
public:
    // The saved campaign (compact JSON, see SavedCampaign); presence is tested before reading.
    static constexpr std::string_view kGState = "GState";

    // Counters: every writer stores the value it has just read plus its change.
    static constexpr std::string_view kCoins = "Coins";
    static constexpr int kCoinsDefault = 0;
    static constexpr std::string_view kTotalKills = "TotalKills";
    static constexpr int kTotalKillsDefault = 0;
    static constexpr std::string_view kHeadshotKills = "HeadshotKills";
    static constexpr int kHeadshotKillsDefault = 0;

    // Weapon ownership: the text "1" (owned) or "0" under "IsLocked" followed by the weapon's Id.
    static constexpr std::string_view kIsLockedPrefix = "IsLocked";
    static constexpr std::string_view kWeaponOwned = "1";
    static constexpr std::string_view kWeaponNotOwned = "0";
    static constexpr std::string_view kIsLockedDefault = "0";
    static std::string IsLocked(std::string_view weaponId) {
        return std::string(kIsLockedPrefix) + std::string(weaponId);
    }
    // Set to 1 once the shop has written the weapon keys for the first time.
    static constexpr std::string_view kIsFirstPlay = Constants::ISFIRSTPLAY;
    static constexpr int kIsFirstPlayDefault = 0;

    static constexpr std::string_view kCurrentWeapon = "CurrentWeapon";
    static constexpr std::string_view kCurrentWeaponDefault = "AK47";
    static constexpr std::string_view kGameGunIndex = "GameGunIndex";
    static constexpr int kGameGunIndexDefault = 5;

    // Kit counts, created with these values when absent at the start of a mission.
    static constexpr std::string_view kHealthKit = "HealthKit";
    static constexpr int kHealthKitInitial = 1;
    static constexpr std::string_view kGrenadesKit = "GrenadesKit";
    static constexpr int kGrenadesKitInitial = 2;

    // A talent's key is the Name of its first level record; the value is its level index.
    static constexpr int kTalentLevelDefault = -1;
    static constexpr std::string_view kCombatLevel = "CombatLevel";
    static constexpr int kCombatLevelDefault = 5;
    static constexpr std::string_view kUpgradedTime = "UpgradedTime";
    static constexpr int kUpgradedTimeDefault = 0;

    // Settings.
    static constexpr std::string_view kSensitivity = "Sensitivity";
    static constexpr float kSensitivityDefault = 0.75f;
    static constexpr std::string_view kOn = "on";
    static constexpr std::string_view kOff = "off";
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kSound = "Sound";
    static constexpr std::string_view kTargetAssit = "TargetAssit";
    static constexpr std::string_view kSwitchDefault = "on";
    static constexpr std::string_view kAF = "AF";
    static constexpr int kAFDefault = 0;

    // Start-up services.
    static constexpr std::string_view kIsRate = "isRate";
    static constexpr int kIsRateDefault = 0;
    static constexpr std::string_view kPPAccept = "PPAccept";
    static constexpr int kPPAcceptDefault = 0;
};

}  // namespace campaign
