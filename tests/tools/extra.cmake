# The tools tests run the generator and the checker as programs, and call the
# aligner and the markup directly.
add_dependencies(test_tools sonorith-datagen check-data sonorith_data)
target_link_libraries(test_tools PRIVATE sonorith_datacheck)
target_compile_definitions(test_tools PRIVATE
    SONORITH_DATAGEN="$<TARGET_FILE:sonorith-datagen>"
    SONORITH_CHECK_DATA="$<TARGET_FILE:check-data>"
    SONORITH_DATA_SOURCE="${CMAKE_SOURCE_DIR}/data"
    SONORITH_BUILT_PROGRAM_FOLDER="${CMAKE_BINARY_DIR}/bin")
