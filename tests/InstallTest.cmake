# `cmake --install` into a fresh prefix, then the installed program run from elsewhere:
# it must find its content without help, and the desktop entry and icon must be there.
# -DBUILD=<build tree> -DPREFIX=<scratch prefix>
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/snoutline share/applications/snoutline.desktop share/icons/hicolor/scalable/apps/snoutline.svg
          share/snoutline/assets/Scenes/Game.json share/snoutline/assets/Settings/services.json)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/snoutline.desktop desktop)
if(NOT desktop MATCHES "Exec=snoutline" OR NOT desktop MATCHES "Icon=snoutline")
  message(FATAL_ERROR "the desktop entry does not start snoutline with its icon")
endif()
file(WRITE ${PREFIX}/run.jsonl "{\"until\": \"LoadLevel\", \"timeout\": 20}\n")
execute_process(COMMAND ${PREFIX}/bin/snoutline --headless --script ${PREFIX}/run.jsonl --data-dir ${PREFIX}/data
                        --event-log ${PREFIX}/events.jsonl
                WORKING_DIRECTORY /
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${rc}): ${err}")
endif()
file(READ ${PREFIX}/events.jsonl events)
if(NOT events MATCHES "\"kind\":\"scene\",\"name\":\"Game\"")
  message(FATAL_ERROR "the installed program did not reach the game scene")
endif()
file(REMOVE_RECURSE ${PREFIX})
