# The build tree's data set laid out where an installation keeps it, beside
# bin/ as <prefix>/share/sonorith is beside <prefix>/bin. The program run from
# bin/ on another program folder (SONORITH_HOME) then fills that folder from
# it as from an installation; bin/ itself also holds the executables and the
# learners of runs from the build tree, which must not be linked in.
# Hard links: no second copy of the data, and a file changed in bin/ is a new
# file there, never one written through a learner's link. Copies where the
# file system holds no hard links.
# cmake -DFROM=<bin> -DTO=<staged folder> -DENTRIES=<a;b;...> -P StageData.cmake
file(REMOVE_RECURSE ${TO})
file(MAKE_DIRECTORY ${TO})
# The stamp last: a staging cut short holds no stamp and is made again.
foreach(entry IN LISTS ENTRIES ITEMS .sonorith-data)
    execute_process(COMMAND cp -al ${FROM}/${entry} ${TO}/ RESULT_VARIABLE linked ERROR_QUIET)
    if(NOT linked EQUAL 0)
        file(REMOVE_RECURSE ${TO}/${entry})
        file(COPY ${FROM}/${entry} DESTINATION ${TO})
    endif()
endforeach()
