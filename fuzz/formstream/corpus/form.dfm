object frm: TForm
  Caption = 'It''s a form'#13#10'two lines'
  Width = 300
  object grp: TGroupBox
    Caption = 'Group'
    object chk: TCheckBox
      Checked = True
      Tag = -7
    end
  end
  object cbo: TComboBox
    Style = csDropDownList
    Items.Strings = (
      'a'
      'b')
    ItemIndex = 1
  end
  object btn: TButton
    Action = act
    ModalResult = 1
  end
  object acts: TActionList
    object act: TAction
      Caption = 'Run' +
        ' it'
      ShortCut = 16466
    end
  end
  object pages: TPageControl
    ActivePage = tab
    object tab: TTabSheet
      Caption = 'Tab'
    end
  end
end
