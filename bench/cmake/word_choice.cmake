# The word choice benchmark builds its database and stands in for the host with quill-words' parts.
target_link_libraries(bench_word_choice PRIVATE quill_words_tool)
