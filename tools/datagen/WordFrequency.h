#pragma once

#include <string>

typedef struct ngram_model_s ngram_model_t;
typedef struct logmath_s logmath_t;

namespace sonorith {

// Unigram log-probabilities of the pocketsphinx-en-us language model, read
// through sphinxbase: the measure of how common a word is.
class WordFrequency {
public:
    // Throws std::runtime_error naming pocketsphinx-en-us when the model cannot be read.
    explicit WordFrequency(const std::string& languageModelPath);
    ~WordFrequency();
    WordFrequency(const WordFrequency&) = delete;
    WordFrequency& operator=(const WordFrequency&) = delete;

    bool Knows(const std::string& word) const;
    // Higher is more common; words the model does not know get the lowest score.
    int Score(const std::string& word) const;

private:
    logmath_t* m_logmath = nullptr;
    ngram_model_t* m_model = nullptr;
};

} // namespace sonorith
