#pragma once
// The run: its state machine (start, play, game over, continue), the level on the play field (dots,
// enemies, bullets and labels taken from the pools), the level's progress and the level advance.
#include <string>
#include <vector>

#include "gameplay/enemies/enemy.h"
#include "gameplay/projectiles/projectile.h"
#include "gameplay/size_text/size_text.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace game {

class WorldController : public eng::ComponentOf<WorldController> {
 public:
  enum class GameStateType : int {
    GameNotPlaying,         // no run: the field is empty and the player hidden
    GameStartAnimation,     // a new run is set up; timed phase before play
    GameStart,              // play begins; passes straight on to GamePlaying
    GamePlaying,
    GameContinueAnimation,  // the continue was earned; timed phase before play resumes
    GameContinue,           // play resumes; passes straight on to GameContinuePlaying
    GameContinuePlaying,    // play after a continue (no second continue)
    GameOverAnimation,      // the circle was destroyed; timed phase before the end screen
    GameOver,               // the continue offer or the game-over screen is shown
  };

  // The level table: dots added, enemies spawned and the largest enemy size of a level.
  static int LevelPickupCount(int level);
  static int LevelEnemyCount(int level);
  static int LevelMaxEnemySize(int level);
  // "40% Complete" for 2 of 5 destroyed.
  static std::string ProgressText(int totalEnemies, int enemiesLeft);

  static WorldController* Instance;

  // Scene set-up (the scene builder plays the editor here).
  void SetPhaseLengths(float gameStartAnimationTime, float gameContinueAnimationTime, float gameOverAnimationTime);
  void SetContainers(eng::Transform* pickups, eng::Transform* projectiles, eng::Transform* playerSizeText,
                     eng::Transform* enemySizeText, eng::Transform* enemies);
  void SetTextPopUpContainer(eng::Transform* container) { _textPopUpContainerTransform = container; }
  void SetCoinContainerObject(eng::GameObject* coinContainer) { _coinContainerObject = coinContainer; }
  void SetEnemySpawnPoints(std::vector<eng::Transform*> spawnPoints) { _enemySpawnPointsArray = std::move(spawnPoints); }
  // The in-game progress bar and the progress lines of the continue and game-over screens; they
  // show the level's progress at once. These, the coin display and the floating-text container
  // belong to the scene's screens: the world, kept across scene loads, holds them by handles that
  // read empty once the scene that made them is gone, and the next scene hands over its own.
  void SetProgressDisplays(eng::Image* levelProgressFill, eng::Text* gameContinueProgressText,
                           eng::Text* gameOverProgressText);

  // State machine.
  GameStateType GameState() const { return _gameStatetype; }
  GameStateType PreviousGameState() const { return _previousGameStatetype; }
  void StartGame();
  void GameOver();
  void ClearGame();
  void UIGameContinuePassed();
  void UIGameContinueFailed();
  void SetGameState(GameStateType gameStateType);
  void DisplayCoinContainer(bool display);
  float CurrentGameStartAnimationTime() const { return _currentGameStartAnimationTime; }
  float CurrentGameContinueAnimationTime() const { return _currentGameContinueAnimationTime; }
  float CurrentGameOverAnimationTime() const { return _currentGameOverAnimationTime; }

  // Level.
  void SetupLevel();
  void ClearLists();
  eng::GameObject* SpawnPickup(eng::Vector2 startPosition);
  void SpawnRandomPickup();
  void RemovePickupFromList(eng::GameObject* pickup);
  // Whether the dot list holds the object. The hint is where it was last seen (kept up to date), so
  // that asking every frame about the same dot costs a look or two rather than a search.
  bool PickupOnField(const eng::GameObject* pickup, std::size_t& hint) const;
  Enemy* SpawnEnemy(Enemy::EnemyType enemyType, int size);
  void RemoveEnemy(Enemy* enemy);
  void UpdateProgressFillImage();
  void UpdateProgressText();
  void NextLevel();
  Projectile* SpawnProjectile(Projectile::ProjectileType projectileType, eng::Vector2 startPosition,
                              eng::Vector2 direction, int damage, const std::string& fontAsset, eng::Color fontColor);
  void RemoveProjectileFromList(Projectile* projectile);
  void ReturnAllProjectilesToPool();
  SizeText* SpawnSizeText(SizeText::TextType textType, eng::Transform* followTransform, int size,
                          const std::string& fontAsset, eng::Color fontColor);
  void PauseAllEnemies(bool pause);

  eng::Transform* TextPopUpContainer() const { return _textPopUpContainerTransform.get(); }
  const std::vector<eng::GameObject*>& PickUpObjectList() const { return _pickupObjectList; }
  const std::vector<Enemy*>& EnemyList() const { return _enemyList; }
  const std::vector<Projectile*>& ProjectileList() const { return _projectileList; }
  const std::vector<eng::Transform*>& EnemySpawnPointsArray() const { return _enemySpawnPointsArray; }
  int Level() const { return _level; }
  int TotalEnemies() const { return _totalEnemies; }
  int EnemiesLeft() const { return _enemiesLeft; }
  int TotalPickups() const { return _totalPickups; }
  // The progress bar's fill amount (0..1) and the progress lines, as last shown.
  float LevelProgressFill() const { return _levelProgressFillAmount; }
  const std::string& GameContinueProgressText() const { return _gameContinueProgress; }
  const std::string& GameOverProgressText() const { return _gameOverProgress; }

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void RunEntryAction(GameStateType gameStateType);
  void GameNotPlayingState();
  void GameStartAnimationState();
  void GameStartState();
  void GamePlayingState();
  void GameContinueAnimationState();
  void GameContinueState();
  void GameContinuePlayingState();
  void GameOverAnimationState();
  void GameOverState();
  // Counts a phase timer down by the frame time; true once it has run out.
  static bool PhaseEnded(float& timeLeft);

  void SetPauseAllowed(bool allowed);
  void ReturnEveryPooledObject();
  void ReturnEveryPooledParticleSystem();
  void SetRunScore(int level);
  int RunScore() const;
  // Spawns up to count enemies and records how many came; sizes from 1 to maxSize.
  void SpawnLevelEnemies(int count, int maxSize);
  void ReportLevelMissions();

  float _gameStartAnimationTime = 1.0f;
  float _currentGameStartAnimationTime = 0;
  float _gameContinueAnimationTime = 1.0f;
  float _currentGameContinueAnimationTime = 0;
  float _gameOverAnimationTime = 1.5f;
  float _currentGameOverAnimationTime = 0;
  GameStateType _gameStatetype = GameStateType::GameNotPlaying;
  GameStateType _previousGameStatetype = GameStateType::GameNotPlaying;

  eng::Transform* _pickupContainerTransform = nullptr;
  eng::Transform* _projectileContainerTransform = nullptr;
  eng::Transform* _playerSizeTextContainerTransform = nullptr;
  eng::Transform* _enemySizeTextContainerTransform = nullptr;
  eng::Transform* _enemyContainerTransform = nullptr;
  eng::Handle<eng::Transform> _textPopUpContainerTransform;
  eng::Handle<eng::GameObject> _coinContainerObject;
  std::vector<eng::GameObject*> _pickupObjectList;
  std::vector<Enemy*> _enemyList;
  std::vector<Projectile*> _projectileList;
  int _level = 0;
  int _totalEnemies = 0;
  int _enemiesLeft = 0;
  int _totalPickups = 0;
  eng::Handle<eng::Image> _levelProgressFill;
  eng::Handle<eng::Text> _gameContinueProgressText;
  eng::Handle<eng::Text> _gameOverProgressText;
  float _levelProgressFillAmount = 0;
  std::string _gameContinueProgress;
  std::string _gameOverProgress;
  std::vector<eng::Transform*> _enemySpawnPointsArray;
  int _score = 1;  // the run's score while no game controller keeps it
};

}  // namespace game
