# The descriptions of tmux as the system has them, plus what tmux honours and
# they leave out: background colour erase (bce), erasing characters (ech) and
# repeating the last one (rep). Without them a coloured screen is sent blank
# by blank. Compiled into OUTPUT, a terminfo folder of its own.
#   cmake -DINFOCMP=... -DTIC=... -DWORK=folder -DOUTPUT=folder -P tmux_entries.cmake
set(names tmux-256color tmux screen-256color screen)
set(additions "\tbce,\n\tech=\\E[%p1%dX,\n\trep=%p1%c\\E[%p2%{1}%-%db,\n")
file(MAKE_DIRECTORY ${WORK} ${OUTPUT})
foreach(name ${names})
  execute_process(COMMAND ${INFOCMP} -x -1 ${name} OUTPUT_VARIABLE entry RESULT_VARIABLE found ERROR_QUIET)
  if(NOT found EQUAL 0)
    message(STATUS "no terminfo description of ${name} here: left out")
    continue()
  endif()
  file(WRITE ${WORK}/${name}.src "${entry}${additions}")
  execute_process(COMMAND ${TIC} -x -o ${OUTPUT} ${WORK}/${name}.src RESULT_VARIABLE compiled)
  if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "tic could not compile the description of ${name}")
  endif()
endforeach()
