/*
 * Owns a sphinxbase n-gram model and its log-math table, freeing both in the destructor; copying
 * is deleted so they are freed only once. Scores come from ngram_score with no history.
 */
#include "WordFrequency.h"

#include <climits>
#include <fstream>
#include <stdexcept>

#include <sphinxbase/err.h>
#include <sphinxbase/logmath.h>
#include <sphinxbase/ngram_model.h>

namespace sonorith {

WordFrequency::WordFrequency(const std::string& languageModelPath)
{
    const std::string advice = "; install the Debian package pocketsphinx-en-us";
    if (!std::ifstream(languageModelPath))
        throw std::runtime_error("the language model " + languageModelPath + " cannot be read" + advice);
    err_set_logfp(nullptr); // sphinxbase reports every step on stderr otherwise
    m_logmath = logmath_init(1.0001, 0, 0);
    m_model = ngram_model_read(nullptr, languageModelPath.c_str(), NGRAM_AUTO, m_logmath);
    if (!m_model) {
        // The constructor throws here, so the destructor will not run; the log-math table must be
        // freed by hand.
        logmath_free(m_logmath);
        throw std::runtime_error("the language model " + languageModelPath + " is not readable" + advice);
    }
}

WordFrequency::~WordFrequency()
{
    ngram_model_free(m_model);
    logmath_free(m_logmath);
}

bool WordFrequency::Knows(const std::string& word) const
{
    int wid = ngram_wid(m_model, word.c_str());
    // A word outside the vocabulary may get the model's unknown-word id rather than a negative
    // one, so both are rejected.
    return wid >= 0 && wid != ngram_unknown_wid(m_model);
}

int WordFrequency::Score(const std::string& word) const
{
    return Knows(word) ? ngram_score(m_model, word.c_str(), nullptr) : INT_MIN;
}

} // namespace sonorith
