#pragma once

#include "core/web/CommandLink.h"

#include <string>

namespace sonorith {

// launch_movie/({media})/({page})/
struct LaunchMovieCommand {
    bool hasMedia = false;
    bool hasPage = false;
    std::string media;
    std::string page;
};
LaunchMovieCommand CutLaunchMovie(const CommandLink& link);

// real_audio_studying_English_onine/{sub}/{field}/[{media}]
struct RealAudioCommand {
    enum class Sub { None, StartFrom, MovieSpeed, PlayerState, BeginPosition, EndPosition };
    Sub sub = Sub::None;
    bool hasField = false; // the field after the sub-command was closed by its slash
    std::string field;
    std::string media; // start_from and movie_speed: the rest of the text, a media link
};
RealAudioCommand CutRealAudio(const CommandLink& link);

// mistakes_edited_by_teacher/{word}/{note}/: the note runs to the end of the
// text less its last character, and may hold slashes.
struct TeacherNoteCommand {
    bool hasWord = false;
    std::string word;
    std::string note;
};
TeacherNoteCommand CutTeacherNote(const CommandLink& link);

// The movie player's speed steps run from -4 to 4; a command's step is
// clamped to them. The player's tempo change and the speed menu use ten
// times the step.
constexpr long kSlowestMovieStep = -4;
constexpr long kFastestMovieStep = 4;
long ClampMovieStep(long step);

// What the media commands need of a movie player.
class MoviePlayerControl {
public:
    virtual ~MoviePlayerControl() = default;
    virtual std::string FileName() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual double GetPos() const = 0;
    virtual void SetPos(double seconds) = 0;
    virtual void ChangeTempo(short tempo) = 0;
};

// movie_speed's work on the player: keep the position (whole seconds),
// change the tempo by the clamped step, go back to the position. Returns
// the speed value (ten times the step) for the speed menu.
int ApplyMovieSpeed(MoviePlayerControl& player, long step);

} // namespace sonorith
