#pragma once
// What the marketing services ask of the rest of the game (audio, coins, screens, the info
// dialog), in one place.
namespace game::marketing_links {

void StopAudio();               // music and effects silent
void SetAudioToNormalValue();   // volumes back from the options
void AddCoin(int amount, float duration);
bool ActiveScreenIsGameOverOrContinue();
bool ActiveScreenIsContinue();
void HideScreenAndDisplayGameOver();  // the run ends on the game-over screen
void ShowNoVideoInfo();               // "Sorry, no video ads available. Please try again later!"
void ContinueRun();                   // the continue video paid: the run goes on
bool MainMenuActive();                // the main menu is the active screen
void PlayButtonClick();

}  // namespace game::marketing_links
