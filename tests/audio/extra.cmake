# The audio tests write their own WAV files.
target_link_libraries(test_audio PRIVATE PkgConfig::SNDFILE)
