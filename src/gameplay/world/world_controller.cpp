/*
 * Runs the phases of a game and keeps the level's books: dots, enemies, bullets, score and
 * progress. SetGameState stores the state and runs its entry action; OnFrame counts down the timed
 * phases, while GameStart and GameContinue move on from within their own entry action. Dots,
 * enemies and bullets come from pools and stay listed here until they are removed. When
 * RemoveEnemy brings _enemiesLeft to 0, the progress update calls NextLevel, which fills the field
 * again without a change of state.
 */
#include "gameplay/world/world_controller.h"

#include <algorithm>
#include <cmath>

#include "diagnostics/debug.h"
#include "gameplay/joystick/joystick_controller.h"
#include "gameplay/pickups/pickup.h"
#include "gameplay/player/player_controller.h"
#include "marketing/analytics/analytics_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/mission_controller.h"
#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screens/ui_game_continue.h"
#include "ui/screens/ui_pause.h"
#include "ui/ui_controller.h"
#include "util/saturating_math.h"
#include "gameplay/pools/pool_controller.h"

namespace game {
namespace {
using PoolType = PoolController::PoolType;

// Half extents around the origin: random dots fall between -16 and 16 in x and between -20 and 20
// in y.
constexpr float kFieldHalfWidth = 16.0f;
constexpr float kFieldHalfHeight = 20.0f;
constexpr int kFirstLevelPickups = 35;
constexpr int kFirstLevelEnemies = 5;
constexpr int kPickupsAboveLevel = 33;
constexpr int kMaxPickupsPerLevel = 50;
constexpr int kEnemiesAboveLevel = 7;
constexpr int kMaxEnemiesPerLevel = 20;
constexpr int kLevelTextSize = 35;
constexpr float kQuitBeforeEngagementSeconds = 60.0f;



// Keeps the order of the remaining items, which the search in PickupOnField builds on; swapping in
// the last item would break that. The result tells whether the item was listed, so that callers
// can ignore a repeated report.
template <class T>
bool EraseFirst(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Takes an object from a pool, moves it under the parent and activates it.
eng::GameObject* TakeFromPool(PoolType poolType, eng::Transform* parent) {
  if (!PoolController::Instance) {
    Debug::LogError("No pool controller to spawn from.");
    return nullptr;
  }
  eng::GameObject* object = PoolController::Instance->GetPooledObject(poolType);
  if (!object) {
    Debug::LogError("Pool " + std::string(PoolController::PoolTypeName(poolType)) + " has no object to give.");
    return nullptr;
  }
  // Moved before it is activated, so that it wakes under its new parent.
  object->SetParent(parent ? &parent->gameObject() : nullptr, true);
  object->SetActive(true);
  return object;
}

void GiveBack(PoolType poolType, eng::GameObject* object) {
  if (PoolController::Instance) PoolController::Instance->ReturnPooledObject(poolType, object);
}
}  // namespace

WorldController* WorldController::Instance = nullptr;

// ---- Level table ----

int WorldController::LevelPickupCount(int level) {
  // Level 2 has 35 dots, level 10 has 43, and from level 17 on there are 50. The saturating sum
  // keeps a huge level from overflowing before the cap applies.
  return level <= 1 ? kFirstLevelPickups : std::min(SaturatingAdd(level, kPickupsAboveLevel), kMaxPickupsPerLevel);
}

int WorldController::LevelEnemyCount(int level) {
  // Level 2 has 9 enemies, and from level 13 on there are 20.
  return level <= 1 ? kFirstLevelEnemies : std::min(SaturatingAdd(level, kEnemiesAboveLevel), kMaxEnemiesPerLevel);
}

// Levels 1 and 2 have enemies of size 1 only; level 5 allows sizes up to 4.
int WorldController::LevelMaxEnemySize(int level) { return level <= 1 ? 1 : level - 1; }

std::string WorldController::ProgressText(int totalEnemies, int enemiesLeft) {
  // With 4 of 9 enemies left this is 55.6, shown as 56%. A total of 0 reads as 0% instead of
  // dividing by zero.
  float percent = totalEnemies > 0 ? static_cast<float>(totalEnemies - enemiesLeft) / static_cast<float>(totalEnemies) * 100.0f : 0.0f;
  return std::to_string(std::lround(percent)) + "% Complete";
}

// ---- Set-up and lifecycle ----

void WorldController::SetPhaseLengths(float gameStartAnimationTime, float gameContinueAnimationTime,
                                      float gameOverAnimationTime) {
  // Negative lengths become 0, and a phase of length 0 ends at the first OnFrame after its entry.
  _gameStartAnimationTime = std::max(0.0f, gameStartAnimationTime);
  _gameContinueAnimationTime = std::max(0.0f, gameContinueAnimationTime);
  _gameOverAnimationTime = std::max(0.0f, gameOverAnimationTime);
}

void WorldController::SetContainers(eng::Transform* pickups, eng::Transform* projectiles, eng::Transform* playerSizeText,
                                    eng::Transform* enemySizeText, eng::Transform* enemies) {
  _pickupContainerTransform = pickups;
  _projectileContainerTransform = projectiles;
  _playerSizeTextContainerTransform = playerSizeText;
  _enemySizeTextContainerTransform = enemySizeText;
  _enemyContainerTransform = enemies;
}

void WorldController::SetProgressDisplays(eng::Image* levelProgressFill, eng::Text* gameContinueProgressText,
                                          eng::Text* gameOverProgressText) {
  _levelProgressFill = levelProgressFill;
  _gameContinueProgressText = gameContinueProgressText;
  _gameOverProgressText = gameOverProgressText;
  // Displays may be set after progress was worked out, so each one given here catches up with the
  // stored value.
  if (levelProgressFill) levelProgressFill->SetFillAmount(_levelProgressFillAmount);
  if (gameContinueProgressText && !_gameContinueProgress.empty()) gameContinueProgressText->text = _gameContinueProgress;
  if (gameOverProgressText && !_gameOverProgress.empty()) gameOverProgressText->text = _gameOverProgress;
}

void WorldController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  // A controller below a parent lives as long as that parent, so only one at the top level is
  // marked to outlast its scene.
  if (!gameObject().parent()) eng::GameObject::DontDestroyOnLoad(&gameObject());
}

void WorldController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void WorldController::OnSceneStart() {
  // The state reads GameNotPlaying without its entry action having run.
  if (PlayerController::Instance) PlayerController::Instance->ShowPlayer(false);
  DisplayCoinContainer(false);
}

void WorldController::OnApplicationPause(bool paused) {
  if (!paused || !SaveGameController::Instance) return;
  // Only the very first session (the main menu shown once since install) reports quitting.
  if (SaveGameController::Instance->SaveGameData().GamePlayCounter != 1) return;
  if (!AnalyticsController::Instance) return;
  AnalyticsController::Instance->CustomEvent("GameQuit");
  // Leaving within the first 60 seconds sends both events, leaving later only the first.
  if (eng::Time::timeSinceLevelLoad() <= kQuitBeforeEngagementSeconds)
    AnalyticsController::Instance->CustomEvent("GameQuitBeforeEngagement");
}

// ---- State machine ----

void WorldController::StartGame() {
  // A second call during the start phase would wipe the new level and begin the countdown again.
  if (_gameStatetype == GameStateType::GameStartAnimation) return;
  _currentGameStartAnimationTime = _gameStartAnimationTime;
  SetGameState(GameStateType::GameStartAnimation);
}

void WorldController::GameOver() {
  // Once the end is under way, another call would restart its countdown and bring up the closing
  // screens again.
  if (_gameStatetype == GameStateType::GameOverAnimation || _gameStatetype == GameStateType::GameOver) return;
  _currentGameOverAnimationTime = _gameOverAnimationTime;
  SetGameState(GameStateType::GameOverAnimation);
}

void WorldController::ClearGame() { SetGameState(GameStateType::GameNotPlaying); }

// The countdown is filled before the state changes, as in StartGame and GameOver; a phase entered
// with a used-up timer would end at the next frame.
void WorldController::UIGameContinuePassed() {
  _currentGameContinueAnimationTime = _gameContinueAnimationTime;
  SetGameState(GameStateType::GameContinueAnimation);
}

// Enters GameOver once more, and its entry action chooses the screen again. The offer must count
// as used by then, or it is shown a second time.
void WorldController::UIGameContinueFailed() { SetGameState(GameStateType::GameOver); }

void WorldController::SetGameState(GameStateType gameStateType) {
  _previousGameStatetype = _gameStatetype;
  // Stored before the entry action, because that may call SetGameState itself: GameStart goes on
  // to GamePlaying inside this call, which leaves GamePlaying as the state and GameStart as the
  // previous one.
  _gameStatetype = gameStateType;
  RunEntryAction(gameStateType);
}

// Takes the frame's time off the countdown and stops it at 0: with 0.01 s left, a frame of 0.016 s
// ends the phase. Exactly 0 counts as ended.
bool WorldController::PhaseEnded(float& timeLeft) {
  timeLeft -= eng::Time::deltaTime();
  if (timeLeft > 0) return false;
  timeLeft = 0;
  return true;
}

void WorldController::OnFrame() {
  switch (_gameStatetype) {
    case GameStateType::GameOverAnimation:
      if (PhaseEnded(_currentGameOverAnimationTime)) SetGameState(GameStateType::GameOver);
      break;
    case GameStateType::GameContinueAnimation:
      if (PhaseEnded(_currentGameContinueAnimationTime)) SetGameState(GameStateType::GameContinue);
      break;
    case GameStateType::GameStartAnimation:
      if (PhaseEnded(_currentGameStartAnimationTime)) SetGameState(GameStateType::GameStart);
      break;
    // The other states have no timer: they wait for a call or have already moved on in their entry
    // action.
    default:
      break;
  }
}

void WorldController::RunEntryAction(GameStateType gameStateType) {
  switch (gameStateType) {
    case GameStateType::GameNotPlaying: GameNotPlayingState(); break;
    case GameStateType::GameStartAnimation: GameStartAnimationState(); break;
    case GameStateType::GameStart: GameStartState(); break;
    case GameStateType::GamePlaying: GamePlayingState(); break;
    case GameStateType::GameContinueAnimation: GameContinueAnimationState(); break;
    case GameStateType::GameContinue: GameContinueState(); break;
    case GameStateType::GameContinuePlaying: GameContinuePlayingState(); break;
    case GameStateType::GameOverAnimation: GameOverAnimationState(); break;
    case GameStateType::GameOver: GameOverState(); break;
  }
}

void WorldController::GameNotPlayingState() {
  SetPauseAllowed(true);
  ReturnEveryPooledObject();
  ReturnEveryPooledParticleSystem();
  // The lists hold plain pointers to pooled objects, so they are emptied along with the return;
  // old entries would otherwise be taken for part of the next run.
  ClearLists();
  DisplayCoinContainer(false);
  if (auto* player = PlayerController::Instance) {
    player->ResetPlayer(true);
    player->ShowPlayer(false);
  }
}

void WorldController::GameStartAnimationState() {
  SetPauseAllowed(false);
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGameData().NewGameReset();
  // Must come before SetupLevel, which reads the score back as the level and fills the field only
  // for level 1.
  SetRunScore(1);
  if (MissionController::Instance) MissionController::Instance->ResetCurrentMissionCheckOnGameplay();
  ClearLists();
  // The field is emptied before SetupLevel fills it; the other way round, the new dots and enemies
  // would go straight back to their pools.
  ReturnEveryPooledObject();
  ReturnEveryPooledParticleSystem();
  SetupLevel();
  // Needs the counts SetupLevel has just set. Left at 0 from an earlier level, _enemiesLeft would
  // look like a win and start the next level.
  UpdateProgressFillImage();
  DisplayCoinContainer(true);
  if (auto* player = PlayerController::Instance) {
    player->ShowPlayer(true);
    player->ResetPlayer(true);
    player->StartAttackTimer(false);
  }
  if (JoystickController::Instance) JoystickController::Instance->EnableJoystick();
  // The player can steer but not fire in this phase, and the enemies hold their fire.
  PauseAllEnemies(true);
}

void WorldController::GameStartState() {
  SetPauseAllowed(true);
  if (PlayerController::Instance) PlayerController::Instance->StartAttackTimer(true);
  PauseAllEnemies(false);
  // Moves on within the same call, so OnFrame does not meet GameStart as the current state.
  SetGameState(GameStateType::GamePlaying);
}

void WorldController::GamePlayingState() { SetPauseAllowed(true); }

void WorldController::GameContinueAnimationState() {
  SetPauseAllowed(false);
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIGameContinueYes");
  // The level's dots and enemies survive the continue; only effects and bullets go.
  ReturnEveryPooledParticleSystem();
  DisplayCoinContainer(true);
  if (auto* player = PlayerController::Instance) {
    player->ShowPlayer(true);
    player->ResetPlayer(false);
    player->StartAttackTimer(false);
  }
  if (JoystickController::Instance) JoystickController::Instance->EnableJoystick();
  PauseAllEnemies(true);
  // Takes the player's bullets as well; in this phase a bullet goes back by itself only if an
  // enemy fired it.
  ReturnAllProjectilesToPool();
}

void WorldController::GameContinueState() {
  SetPauseAllowed(true);
  if (PlayerController::Instance) PlayerController::Instance->StartAttackTimer(true);
  PauseAllEnemies(false);
  SetGameState(GameStateType::GameContinuePlaying);
}

void WorldController::GameContinuePlayingState() { SetPauseAllowed(true); }

// The enemies keep moving and firing; the level stays as it is.
void WorldController::GameOverAnimationState() { SetPauseAllowed(false); }

void WorldController::GameOverState() {
  SetPauseAllowed(true);
  auto* ui = UIController::Instance;
  if (!ui) return;
  UIGameContinue* offer = ui->UIGameContinue();
  // The offer is made only if it exists, is enabled and has not been used; any other case goes to
  // the game over screen.
  if (!offer || !offer->GameContinueEnabled() || offer->GameContinueUsed())
    ui->DisplayUIGameOver();
  else
    ui->DisplayUIGameContinue();
}

void WorldController::SetPauseAllowed(bool allowed) {
  if (UIController::Instance)
    if (UIPause* pause = UIController::Instance->UIPause()) pause->SetPause(allowed);
}

void WorldController::ReturnEveryPooledObject() {
  if (PoolController::Instance) PoolController::Instance->ReturnAllPooledObjects();
}

void WorldController::ReturnEveryPooledParticleSystem() {
  if (PoolController::Instance) PoolController::Instance->ReturnAllPooledParticleSystems();
}

void WorldController::DisplayCoinContainer(bool display) {
  if (_coinContainerObject) _coinContainerObject->SetActive(display);
}

// ---- Score ----

void WorldController::SetRunScore(int level) {
  // The score is the level number. This copy lets the levels advance even without the game and
  // save controllers; 0 or less is kept as 1.
  _score = level <= 0 ? 1 : level;
  if (GameController::Instance) GameController::Instance->SetScore(level, 0);
}

int WorldController::RunScore() const {
  // The saved score counts only when both controllers are there, because SetRunScore reaches it
  // through the game controller. If either is absent, the local copy answers.
  if (GameController::Instance && SaveGameController::Instance) return SaveGameController::Instance->SaveGameData().Score;
  return _score;
}

// ---- Level ----

void WorldController::SetupLevel() {
  _level = RunScore();
  // NextLevel fills the later levels itself, so only the first one is set up here.
  if (_level != 1) return;
  _totalPickups = LevelPickupCount(1);
  _totalEnemies = LevelEnemyCount(1);
  _enemiesLeft = _totalEnemies;
  for (int i = 0; i < _totalPickups; ++i) SpawnRandomPickup();
  SpawnLevelEnemies(_totalEnemies, LevelMaxEnemySize(1));
}

void WorldController::SpawnLevelEnemies(int count, int maxSize) {
  int spawned = 0;
  for (int i = 0; i < count; ++i) {
    // The + 1 makes maxSize itself possible, as the integer range leaves out its upper end: level
    // 5 gets sizes 1 to 4.
    int size = maxSize <= 1 ? 1 : eng::Random::Range(1, maxSize + 1);
    if (SpawnEnemy(Enemy::EnemyType::Default, size)) ++spawned;
  }
  // A level counts only the enemies that came, so it can always be finished.
  if (spawned < count) {
    Debug::LogError("Only " + std::to_string(spawned) + " of " + std::to_string(count) + " enemies could be spawned.");
    // If 7 of 9 enemies came, both counts drop by 2 and seven removals finish the level. Callers
    // must therefore set both counts before they spawn.
    _totalEnemies -= count - spawned;
    _enemiesLeft -= count - spawned;
  }
}

void WorldController::ClearLists() {
  _pickupObjectList.clear();
  _projectileList.clear();
  _enemyList.clear();
}

eng::GameObject* WorldController::SpawnPickup(eng::Vector2 startPosition) {
  eng::GameObject* object = TakeFromPool(PoolType::Pickup, _pickupContainerTransform);
  if (!object) return nullptr;
  _pickupObjectList.push_back(object);
  // The component is optional: an object without Pickup is still listed and simply placed.
  if (auto* pickup = object->GetComponent<Pickup>())
    pickup->Setup(startPosition);
  else
    object->transform().SetPosition(startPosition);
  return object;
}

void WorldController::SpawnRandomPickup() {
  float x = eng::Random::Range(-kFieldHalfWidth, kFieldHalfWidth);
  float y = eng::Random::Range(-kFieldHalfHeight, kFieldHalfHeight);
  SpawnPickup({x, y});
}

bool WorldController::PickupOnField(const eng::GameObject* pickup, std::size_t& hint) const {
  // A listed dot only moves towards the front (as dots before it leave), and one that left and came
  // back sits further on: look back from where it was, then on from there.
  const auto& dots = _pickupObjectList;
  if (dots.empty()) return false;
  // The list may have shrunk since the hint was stored: a hint of 10 in a list of 6 starts the
  // search at index 5. A hit updates the hint, a miss leaves it as it was.
  const std::size_t from = std::min(hint, dots.size() - 1);
  // The test comes before the decrement, so the unsigned index runs down to 0 without wrapping
  // around.
  for (std::size_t i = from + 1; i-- > 0;)
    if (dots[i] == pickup) return hint = i, true;
  for (std::size_t i = from + 1; i < dots.size(); ++i)
    if (dots[i] == pickup) return hint = i, true;
  return false;
}

void WorldController::RemovePickupFromList(eng::GameObject* pickup) {
  // A dot reported twice must not report the cleared field twice.
  if (!EraseFirst(_pickupObjectList, pickup)) return;
  // Only the removal of the last dot gets past this. ClearLists empties the list without coming
  // here, so ending a game does not count as clearing the field.
  if (!_pickupObjectList.empty() || !MissionController::Instance) return;
  auto* missions = MissionController::Instance;
  missions->UpdateMissionGroupCounter(missions->AllDotsMissionTypeGroupList(), 1,
                                      MissionController::MissionCounterType::SetToCounter);
}

Enemy* WorldController::SpawnEnemy(Enemy::EnemyType enemyType, int size) {
  eng::GameObject* object = TakeFromPool(PoolType::Enemy, _enemyContainerTransform);
  if (!object) return nullptr;
  auto* enemy = object->GetComponent<Enemy>();
  if (!enemy) {
    Debug::LogError("The enemy template has no Enemy component.");
    // The object has already left its pool and been activated, so it must go back or the pool
    // would be one short.
    GiveBack(PoolType::Enemy, object);
    return nullptr;
  }
  _enemyList.push_back(enemy);
  enemy->Setup(enemyType, size);
  return enemy;
}

void WorldController::RemoveEnemy(Enemy* enemy) {
  // Only an enemy of the running level counts, and only once.
  if (!EraseFirst(_enemyList, enemy)) return;
  _enemiesLeft = std::max(0, _enemiesLeft - 1);
  // This may start the next level: when the last enemy goes, NextLevel runs inside this call, and
  // on return the enemy list and the counts belong to the new level. Code that loops over
  // _enemyList must not call this from within the loop.
  UpdateProgressFillImage();
}

void WorldController::UpdateProgressFillImage() {
  _levelProgressFillAmount =
      _totalEnemies > 0 ? static_cast<float>(_totalEnemies - _enemiesLeft) / static_cast<float>(_totalEnemies) : 0.0f;
  if (_levelProgressFill) _levelProgressFill->SetFillAmount(_levelProgressFillAmount);
  UpdateProgressText();
  // A level that spawned no enemy is not won by that.
  if (_enemiesLeft == 0 && _totalEnemies > 0) {
    UpdateProgressText();
    NextLevel();
  }
}

void WorldController::UpdateProgressText() {
  std::string text = ProgressText(_totalEnemies, _enemiesLeft);
  // Kept as well as shown, so that a text handed over later can still be filled.
  _gameContinueProgress = text;
  if (_gameContinueProgressText) _gameContinueProgressText->text = text;
  _gameOverProgress = text;
  if (_gameOverProgressText) _gameOverProgressText->text = text;
}

void WorldController::NextLevel() {
  SaturatingIncrement(_level);
  // Stored here and read back through RunScore further down, so the new level's counts follow the
  // score that was really kept.
  SetRunScore(_level);
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::NextLevel);
  ReportLevelMissions();

  if (PoolController::Instance) {
    // The text appears one unit above the player, or above this default point when there is no
    // player.
    eng::Vector2 at{};
    if (PlayerController::Instance)
      if (eng::Transform* player = PlayerController::Instance->PlayerTransform()) at = player->position();
    PoolController::Instance->DisplayText("Level " + std::to_string(_level), kLevelTextSize, eng::Color::Black(),
                                          _textPopUpContainerTransform.get(), {at.x, at.y + 1.0f},
                                          UITextMiscAnimateAndPool::AnimationType::PositionToUp);
  }

  _level = RunScore();
  _totalPickups = LevelPickupCount(_level);
  _totalEnemies = LevelEnemyCount(_level);
  _enemiesLeft = _totalEnemies;
  // Dots first, so that every new enemy finds a dot to head for.
  for (int i = 0; i < _totalPickups; ++i) SpawnRandomPickup();
  SpawnLevelEnemies(_totalEnemies, LevelMaxEnemySize(_level));
  // Shows the new level at 0%, and has to wait until the spawning has corrected the counts.
  UpdateProgressFillImage();
}

void WorldController::ReportLevelMissions() {
  auto* missions = MissionController::Instance;
  if (!missions) return;
  using Counter = MissionController::MissionCounterType;
  // Only the current mission can gain from a finished level; its type decides which condition is
  // checked.
  switch (missions->CurrentMissionType()) {
    case MissionType::Mission3:
      // NextLevel has already raised _level, so finishing level 3 makes it 4, the first value that
      // passes.
      if (_level > 3) missions->UpdateMissionGroupCounter(missions->LevelMissionTypeGroupList(), 1, Counter::SetToCounter);
      break;
    case MissionType::Mission4: {
      // Without a player controller the level counts as undamaged.
      bool hit = PlayerController::Instance && PlayerController::Instance->HasBeenHit();
      if (!hit) missions->UpdateMissionGroupCounter(missions->UndamagedMissionTypeGroupList(), 1, Counter::SetToCounter);
      break;
    }
    case MissionType::Mission7:
      // Passes first when level 7 is finished and _level has become 8.
      if (_level > 7) missions->UpdateMissionGroupCounter(missions->LevelMissionTypeGroupList(), 1, Counter::SetToCounter);
      break;
    default:
      break;
  }
}

Projectile* WorldController::SpawnProjectile(Projectile::ProjectileType projectileType, eng::Vector2 startPosition,
                                             eng::Vector2 direction, int damage, const std::string& fontAsset,
                                             eng::Color fontColor) {
  eng::GameObject* object = TakeFromPool(PoolType::Projectile, _projectileContainerTransform);
  if (!object) return nullptr;
  auto* projectile = object->GetComponent<Projectile>();
  if (!projectile) {
    Debug::LogError("The bullet template has no Projectile component.");
    GiveBack(PoolType::Projectile, object);
    return nullptr;
  }
  _projectileList.push_back(projectile);
  // Setup calls back into SpawnSizeText for the label, so one shot takes two pooled objects.
  projectile->Setup(projectileType, startPosition, direction, damage, fontAsset, fontColor);
  return projectile;
}

// A bullet that is not listed changes nothing here, so ReturnToPool may run again on one that has
// already left.
void WorldController::RemoveProjectileFromList(Projectile* projectile) { EraseFirst(_projectileList, projectile); }

void WorldController::ReturnAllProjectilesToPool() {
  // Each bullet takes itself off the list as it goes back.
  std::vector<Projectile*> inFlight = _projectileList;
  for (Projectile* projectile : inFlight) projectile->ReturnToPool();
  _projectileList.clear();
}

SizeText* WorldController::SpawnSizeText(SizeText::TextType textType, eng::Transform* followTransform, int size,
                                         const std::string& fontAsset, eng::Color fontColor) {
  // Bullet labels go with the enemies' labels, even those of the player's bullets.
  eng::Transform* parent =
      textType == SizeText::TextType::Player ? _playerSizeTextContainerTransform : _enemySizeTextContainerTransform;
  eng::GameObject* object = TakeFromPool(PoolType::SizeText, parent);
  if (!object) return nullptr;
  auto* label = object->GetComponent<SizeText>();
  if (!label) {
    Debug::LogError("The size label template has no SizeText component.");
    GiveBack(PoolType::SizeText, object);
    return nullptr;
  }
  // The world keeps no list of labels: the caller holds the pointer and has to return the label,
  // as Projectile does.
  label->Setup(textType, followTransform, size, fontAsset, fontColor);
  return label;
}

void WorldController::PauseAllEnemies(bool pause) {
  // Reaches only the enemies listed now, which is why the start phase calls it after SetupLevel.
  for (Enemy* enemy : _enemyList) enemy->PauseAttacking(pause);
}

}  // namespace game
