/*
 * Cuts the fields of three media commands out of a command link's text, and applies a movie speed
 * step to a player. Each Cut function starts where the link puts the command's first field and
 * fills its result only as far as the text closes each field, returning early otherwise, so the
 * flags tell how far the text went. ApplyMovieSpeed turns a step into a tempo without losing the
 * player's place.
 */
#include "core/classroom/MediaCommand.h"

#include "core/classroom/ControlCommand.h"

#include <algorithm>

namespace sonorith {

namespace {
const std::string kLaunchMovie = "launch_movie";
const std::string kRealAudio = "real_audio_studying_English_onine";
const std::string kTeacherNote = "mistakes_edited_by_teacher";
} // namespace

LaunchMovieCommand CutLaunchMovie(const CommandLink& link)
{
    LaunchMovieCommand command;
    const std::string& text = link.Text();
    // The slash and the opening bracket are skipped whatever they are.
    const std::size_t start = link.FirstFieldStart(kLaunchMovie, 2);
    if (start == std::string::npos || start >= text.size())
        return command;
    // The search starts one past the field's start; for "launch_movie/(a.avi)/(p.htm)/" the media
    // runs from 'a' to the ")/" after "avi", giving "a.avi".
    const std::size_t close = text.find(")/", start + 1);
    if (close == std::string::npos)
        return command;
    command.hasMedia = true;
    command.media = text.substr(start, close - start);
    // Searched from the media's ")" so the ")/(" between the fields is shared: here "/(" lies at
    // close + 1 and the page is "p.htm".
    const std::size_t open = text.find("/(", close);
    if (open == std::string::npos)
        return command;
    const std::size_t end = text.find(")/", open);
    if (end == std::string::npos)
        return command;
    command.hasPage = true;
    command.page = text.substr(open + 2, end - open - 2);
    return command;
}

RealAudioCommand CutRealAudio(const CommandLink& link)
{
    RealAudioCommand command;
    const std::string& text = link.Text();
    const std::size_t start = link.FirstFieldStart(kRealAudio);
    if (start == std::string::npos || start >= text.size())
        return command;
    // The sub-command runs to the next slash, or to the end of the text when there is none.
    std::size_t subEnd = text.find('/', start + 1);
    const std::string sub
        = text.substr(start, subEnd == std::string::npos ? std::string::npos : subEnd - start);
    struct Name {
        const char* text;
        RealAudioCommand::Sub sub;
    };
    static const Name names[] = { { "start_from", RealAudioCommand::Sub::StartFrom },
        { "movie_speed", RealAudioCommand::Sub::MovieSpeed },
        { "real_player_state", RealAudioCommand::Sub::PlayerState },
        { "real_player_beg_pos", RealAudioCommand::Sub::BeginPosition },
        { "real_player_end_pos", RealAudioCommand::Sub::EndPosition } };
    // Compared without regard to case, so "Start_From" is taken too; a name matching none leaves
    // Sub::None.
    for (const Name& name : names)
        if (SameTextNoCase(sub, name.text))
            command.sub = name.sub;
    // An unknown sub-command, or one with no slash after it, comes back with no field.
    if (command.sub == RealAudioCommand::Sub::None || subEnd == std::string::npos)
        return command;
    std::size_t next = 0;
    // The field is read from just past the sub-command's slash; `next` is where the text goes on
    // after it.
    command.hasField = link.Field(subEnd + 1, command.field, next);
    // A media link after the field is an address, taken as it stands.
    if (command.hasField && next < text.size()
        && (command.sub == RealAudioCommand::Sub::StartFrom
            || command.sub == RealAudioCommand::Sub::MovieSpeed))
        command.media = text.substr(next);
    return command;
}

TeacherNoteCommand CutTeacherNote(const CommandLink& link)
{
    TeacherNoteCommand command;
    std::size_t next = 0;
    command.hasWord = link.Field(link.FirstFieldStart(kTeacherNote), command.word, next);
    const std::string& text = link.Text();
    if (command.hasWord && next < text.size())
        command.note = link.Decoded(text.substr(next, text.size() - next - 1));
    return command;
}

long ClampMovieStep(long step)
{
    return std::clamp(step, kSlowestMovieStep, kFastestMovieStep);
}

int ApplyMovieSpeed(MoviePlayerControl& player, long step)
{
    // The step is clamped first, so 3 gives 30, 9 gives 40 and -7 gives -40.
    const int speed = int(ClampMovieStep(step) * 10);
    // The cast cuts the position to whole seconds, 12.7 becoming 12, and it is taken before the
    // tempo changes so SetPos can return there.
    const double kept = double(static_cast<long long>(player.GetPos()));
    player.ChangeTempo(short(speed));
    player.SetPos(kept);
    return speed;
}

} // namespace sonorith
