#include "core/catalogue/TypedWordCaptions.h"

namespace sonorith {

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

std::vector<MenuCaption> TypedWordCaptions(const QString& typed)
{
    static const std::pair<const char*, const char*> kDefine[]
        = { { "m_mi_define_in_Chinese", "Chinese" }, { "m_mi_define_in_English", "English" },
              { "m_mi_define_in_Japanese", "Japanese" }, { "m_mi_define_in_Korean", "Korean" },
              { "m_mi_define_in_Spanish", "Spanish" }, { "m_mi_define_in_French", "French" },
              { "m_mi_define_in_German", "German" }, { "m_mi_define_in_Polish", "Polish" } };
    const QString trimmed = TrimBlanks(typed);
    std::vector<MenuCaption> captions;
    captions.push_back({ "m_mi_say", QStringLiteral("Say ") + typed });
    captions.push_back(
        { "m_mi_say_and_add", QStringLiteral("Say ") + typed + QStringLiteral(" and Add to Learning List") });
    for (const auto& [item, language] : kDefine)
        captions.push_back(
            { item, QStringLiteral("Define ") + trimmed + QStringLiteral(" in ") + QLatin1String(language) });
    captions.push_back({ "m_mi_search_web", QStringLiteral("Search Web for selected text") });
    return captions;
}

} // namespace sonorith
